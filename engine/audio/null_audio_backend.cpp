/*
 * Simulates playback without output: a voice is a record whose time advances in Update, and it
 * ends once that time reaches the clip's length. Play refuses empty clips and corrects volume and
 * pitch, so Update can count on a positive length and rate. Music is a single separate slot with
 * its own clock.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace kr {

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
    // An empty clip has length 0, which Update would use as a divisor in fmod. At kMaxVoices the
    // new sound is refused and no running one is replaced.
    if (!clip || clip->frames() == 0 || static_cast<int>(voices_.size()) >= kMaxVoices) return 0;
    Voice v;
    v.info = {NewVoiceId(), clip, params};
    v.info.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    v.info.params.pitch = params.pitch > 0.0f ? params.pitch : 1.0f;
    voices_.push_back(v);
    return v.info.id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.info.id == voice; });
}

void NullAudioBackend::StopAll() { voices_.clear(); }

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.info.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_) {
        if (v.info.id == voice) v.info.params.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void NullAudioBackend::SetPan(VoiceId voice, float pan) {
    for (Voice& v : voices_) {
        if (v.info.id == voice) v.info.params.pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

std::vector<VoiceInfo> NullAudioBackend::voices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_) out.push_back(v.info);
    return out;
}

float NullAudioBackend::PlaybackTime(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.info.id == voice) return v.time;
    }
    return -1.0f;
}

void NullAudioBackend::PlayMusic(const AudioClipPtr& clip, bool loop, float volume) {
    // An empty clip counts as no music, but still replaces the old track.
    musicClip_ = clip && clip->frames() > 0 ? clip : nullptr;
    musicLoop_ = loop;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    musicTime_ = 0.0f;
}

void NullAudioBackend::StopMusic() { musicClip_.reset(); }

void NullAudioBackend::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void NullAudioBackend::Update(float dt) {
    if (dt <= 0.0f) return;
    for (Voice& v : voices_) {
        // Pitch scales the clock: 0.5 s at pitch 2 moves 1 s into the clip.
        v.time += dt * v.info.params.pitch;
        const float length = v.info.clip->length();
        // The overshoot is kept, even over several loops: 2.3 s into a 1 s clip becomes 0.3.
        if (v.info.params.loop && v.time >= length) v.time = std::fmod(v.time, length);
    }
    // Looping voices are exempt and run until they are stopped.
    std::erase_if(voices_, [](const Voice& v) { return !v.info.params.loop && v.time >= v.info.clip->length(); });
    if (musicClip_) {
        musicTime_ += dt;
        const float length = musicClip_->length();
        if (musicTime_ >= length) {
            if (musicLoop_) {
                musicTime_ = std::fmod(musicTime_, length);
            } else {
                musicClip_.reset();
            }
        }
    }
}

}  // namespace kr
