#pragma once
// AudioSource: a component that plays clips. One "main" sound at a time through Play (the
// engine loop, a looping boost), plus any number of fire-and-forget PlayOneShot sounds that
// overlap (hits, swings).
//
//   auto* src = go->AddComponent<AudioSource>();
//   src->setClip(boostLoop); src->setLoop(true); src->Play();
//   src->PlayOneShot(hitClip, 0.8f);
//
// Volume and mute act at once on everything the source plays; pitch and loop take effect on
// the next Play. A muted source keeps playing silently. Disabling the component or its object
// stops its sounds; with playOnAwake set and a clip, enabling it plays the clip.
//
// A spatial source plays towards the side of the AudioListener it is on, and follows it while
// its sounds play (a rider passing on the left is heard on the left); others play in the middle.
//
// In files: {"type": "AudioSource", "clip": "sfx/boost_loop", "loop": true, "volume": 0.7,
// "spatial": true, "music": false} where "clip" names a clip registered in AudioClips.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace kr {

class AudioSource final : public Component {
    KR_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    // Copies the settings, not the sounds playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops what Play started. Null clears it.
    void setClip(AudioClipPtr clip);
    // By registered name; false (and an error line) if there is no such clip.
    bool setClipByName(std::string_view registeredName);

    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial) { spatial_ = spatial; }
    // A music source is mixed at the music's level (master_bus.h), not the effects'.
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    // Plays the clip from its start, replacing the sound a previous Play started.
    // Nothing without a clip, or while the source is disabled.
    void Play();
    // Stops the Play sound and every one-shot.
    void Stop();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // The sound Play started is still going (one-shots do not count).
    bool isPlaying() const;
    int oneShotsPlaying() const;

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    float Pan() const;
    float Effective(float scale) const;
    void ApplyVolume();
    void PruneOneShots();

    AudioClipPtr clip_;
    std::string clipName_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool spatial_ = false;
    bool music_ = false;

    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace kr
