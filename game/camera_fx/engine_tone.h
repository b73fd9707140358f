#pragma once
// EngineTone: the user's engine, its pitch and loudness following the bike's speed. A voice's
// pitch is fixed when it starts, so the tone moves in small steps: each step starts the loop
// again at the new pitch on the second of two sources and crossfades to it. It falls silent
// while the race is paused, when the racer is down, and when the sound switch is off.
//
//   tone = racer->gameObject()->AddComponent<EngineTone>(); tone->Setup(racer);   // user's racer only
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class EngineTone final : public Component {
    KR_COMPONENT(EngineTone)
public:
    // A new voice starts once the pitch wanted is this far (as a ratio) from the one playing.
    static constexpr float PITCH_STEP = 1.03f;
    // Real seconds of each crossfade, and of fading out or back in.
    static constexpr float FADE_TIME = 0.06f;

    // The loop's playback speed and volume at a speed in units a second: an idle rumble at a
    // standstill, a steady note at the cruising speed, a climb through the boost.
    static float PitchAt(float speed);
    static float GainAt(float speed);

    EngineTone() = default;
    // The copy has no sources of its own yet: set-up adds them.
    EngineTone(const EngineTone& other) : Component(other) {}

    // racer: an FxRacer (its speed and whether its engine runs); clip: the scene's
    // SoundResource engine loop when null.
    void Setup(Component* racer, AudioClipPtr clip = nullptr);

    // The pitch of the voice that is playing or fading in; 0 when none is.
    float pitch() const;
    // The loudness it is heading for now (0 when it should be silent).
    float targetGain() const;

    void Update() override;
    void OnDisable() override;

private:
    void StartVoice(float pitch);
    void StopAll();

    Handle<Component> mRacer;
    AudioClipPtr mClip;
    Handle<AudioSource> mVoices[2];
    int mCurrent = -1;     // the voice fading in or playing; -1 before the first
    float mFade = 1.0f;    // 0..1 through the crossfade to mCurrent
    float mLevel = 0.0f;   // 0..1 of the overall fade in and out
    float mPitches[2] = {0.0f, 0.0f};
};

}  // namespace kr
