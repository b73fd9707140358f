#pragma once
// The backend with no sound: used headless and when there is no audio device. Time passes
// only through Update, so what "is playing" depends on the frames run, never on the clock.
#include <vector>

#include "engine/audio/audio_backend.h"

namespace kr {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }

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
    bool IsMusicPlaying() const override { return musicClip_ != nullptr; }
    AudioClipPtr musicClip() const override { return musicClip_; }
    float musicVolume() const { return musicVolume_; }
    bool musicLoops() const { return musicLoop_; }

    void Update(float unscaledDeltaSeconds) override;

    // Seconds into the clip a voice has played (looping voices wrap); -1 if not playing.
    float PlaybackTime(VoiceId voice) const;

private:
    struct Voice {
        VoiceInfo info;
        float time = 0.0f;
    };
    std::vector<Voice> voices_;

    AudioClipPtr musicClip_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float musicTime_ = 0.0f;
};

}  // namespace kr
