#pragma once
// AudioBackend: where sounds actually go. The SDL_mixer backend plays them on the device;
// the null backend plays them nowhere but keeps exact track of what is playing, so headless
// runs and tests behave like a device does (one-shots end after their length, loops run
// until stopped, at most kMaxVoices at once).
//
// Sounds are voices: Play returns an id that later calls name. Volume can change while a
// voice plays; pitch and looping are fixed when it starts.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kr {

using VoiceId = uint64_t;  // 0 is never a voice
inline constexpr int kMaxVoices = 32;

struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 2 = an octave up and half as long
    bool loop = false;
    float pan = 0.0f;     // -1 left .. +1 right (see PanGains); a voice's pan may change while it plays
    bool music = false;   // mixed at the music's level rather than the sound effects' (master_bus.h)
};

struct VoiceInfo {
    VoiceId id = 0;
    AudioClipPtr clip;
    VoiceParams params;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts the clip. 0 when it cannot play: no clip, or every voice is busy (the sound is
    // dropped, as a device would).
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPan(VoiceId voice, float pan) = 0;
    // Everything playing now, oldest first.
    virtual std::vector<VoiceInfo> voices() const = 0;

    // One music track at a time, separate from the voices; a new track replaces the old.
    virtual void PlayMusic(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual AudioClipPtr musicClip() const = 0;

    // Once per frame with the real (unscaled) frame time: forgets finished voices.
    virtual void Update(float unscaledDeltaSeconds) = 0;

protected:
    // Ids are unique across backends, so a source still holding a voice of a backend that
    // was replaced can never stop someone else's sound on the new one.
    static VoiceId NewVoiceId() {
        static VoiceId next = 1;
        return next++;
    }
};

}  // namespace kr
