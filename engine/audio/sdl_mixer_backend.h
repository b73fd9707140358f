#pragma once
// The device backend on SDL_mixer. Voices are mixer channels playing chunks converted once
// per clip (and pitch) to the device's format; the music track is fed through the mixer's
// music hook, so it never takes a channel from the sound effects. The mix is in float, with
// headroom on every voice and the music and a limiter at the end (master_bus.h): it never
// clips, whatever plays at once.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace kr {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the default output device. Null with *error set when there is no audio driver
    // or no device to open.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }

    VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPan(VoiceId voice, float pan) override;
    std::vector<VoiceInfo> voices() const override;

    void PlayMusic(const AudioClipPtr& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    AudioClipPtr musicClip() const override;

    void Update(float unscaledDeltaSeconds) override;

    // The device as opened: sample rate, channels.
    int deviceFrequency() const;
    int deviceChannels() const;
    // Frames the mix brought to full scale before the limiter (see MasterLimiter).
    long long limiterOverloads() const;

private:
    SdlMixerBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kr
