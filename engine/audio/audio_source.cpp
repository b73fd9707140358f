/*
 * Turns a component's settings into voices on the current audio backend. Play owns one voice id,
 * PlayOneShot adds ids to a list, and both pass the same effective volume, pitch and pan. Later
 * changes reach running sounds through those ids: volume and mute at once, pan in LateUpdate.
 * Settings read from a file arrive as raw fields, and Awake resolves the clip name and brings the
 * numbers into range.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace kr {

KR_REGISTER_COMPONENT(AudioSource);

// The voice ids are left out on purpose: with shared ids, destroying the copy would stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      clipName_(other.clipName_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatial_(other.spatial_),
      music_(other.music_) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its sound running and the stored name as it was.
    if (clip == clip_) return;
    if (voice_) {
        Audio::backend().Stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name() : std::string();
}

bool AudioSource::setClipByName(std::string_view registeredName) {
    AudioClipPtr c = AudioClips::Find(registeredName);
    if (!c) return false;
    setClip(c);
    // setClip has just stored the clip's own name, which can differ: the file found for "sfx/horn"
    // makes a clip named "horn". The registered name is put back because it is the one Awake can
    // look up.
    clipName_ = std::string(registeredName);
    return true;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::setPitch(float pitch) { pitch_ = pitch > 0.0f ? pitch : 1.0f; }

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// A volume of 0.8 with a scale of 0.5 gives 0.4; a scale of 2 would give 1.6 and is held at 1.
float AudioSource::Effective(float scale) const { return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f); }

void AudioSource::ApplyVolume() {
    AudioBackend& b = Audio::backend();
    if (voice_) b.SetVolume(voice_, Effective(1.0f));
    for (const OneShot& s : oneShots_) b.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warn("AudioSource on '{}': cannot play '{}' while disabled", gameObject() ? gameObject()->name() : "?",
                  clip_->name());
        return;
    }
    Audio::EnsureFrameHook();
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    // An id of 0 means the backend refused the sound, and the source then reads as not playing.
    voice_ = b.Play(clip_, {Effective(1.0f), pitch_, loop_, Pan(), music_});
}

void AudioSource::Stop() {
    // With nothing started the backend is not touched, so repeated stops from OnDisable, OnDestroy
    // and the destructor cost nothing.
    if (!voice_ && oneShots_.empty()) return;
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) b.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // Ended one-shots leave the list here or in Stop, so it does not grow with each sound played.
    PruneOneShots();
    Audio::EnsureFrameHook();
    const VoiceId v = Audio::backend().Play(clip, {Effective(volumeScale), pitch_, false, Pan(), music_});
    // The scale is kept so that ApplyVolume can recompute this sound's level when the source's
    // volume changes.
    if (v) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const { return voice_ && Audio::backend().IsPlaying(voice_); }

int AudioSource::oneShotsPlaying() const {
    const AudioBackend& b = Audio::backend();
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&b](const OneShot& s) { return b.IsPlaying(s.voice); }));
}

void AudioSource::PruneOneShots() {
    const AudioBackend& b = Audio::backend();
    std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.IsPlaying(s.voice); });
}

void AudioSource::VisitFields(FieldVisitor& f) {
    f.Field("clip", clipName_);
    f.Field("volume", volume_);
    f.Field("pitch", pitch_);
    f.Field("loop", loop_);
    f.Field("mute", mute_);
    f.Field("playOnAwake", playOnAwake_);
    f.Field("spatial", spatial_);
    f.Field("music", music_);
}

float AudioSource::Pan() const { return spatial_ ? AudioListener::PanOf(transform()->position()) : 0.0f; }

void AudioSource::LateUpdate() {
    if (!spatial_ || (!voice_ && oneShots_.empty())) return;
    const float pan = Pan();
    AudioBackend& b = Audio::backend();
    if (voice_) b.SetPan(voice_, pan);
    for (const OneShot& s : oneShots_) b.SetPan(s.voice, pan);
}

void AudioSource::Awake() {
    // A clip named in a file is looked up once the fields are in.
    if (!clip_ && !clipName_.empty()) {
        // A copy is needed: setClipByName takes a view and overwrites clipName_ before it has
        // finished reading that view.
        const std::string name = clipName_;
        if (!setClipByName(name)) Log::Error("AudioSource on '{}': no clip '{}'", gameObject()->name(), name);
    }
    // VisitFields hands out the fields directly, past the setters, so their limits are applied
    // again here.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    if (pitch_ <= 0.0f) pitch_ = 1.0f;
}

void AudioSource::OnEnable() {
    // A clip known only by name plays here only if Awake has already resolved it.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace kr
