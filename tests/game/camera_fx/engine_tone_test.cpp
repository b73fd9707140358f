// The user's engine tone against the null audio backend, which records each voice's pitch
// and volume as a device would play them.
#include "game/camera_fx/engine_tone.h"

#include <vector>

#include "engine/core/resources.h"
#include "fx_fixture.h"
#include "game/camera_fx/sound_resource.h"
#include "game/data/game_settings.h"

namespace kr {
namespace {

class EngineToneTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        ASSERT_NE(InstantiateResource("Sounds/SoundResource"), nullptr);
        GameObject* g = GameObject::Create("Racer");
        racer_ = g->AddComponent<StandInRacer>();
        tone_ = g->AddComponent<EngineTone>();
        tone_->Setup(racer_);
        clip_ = SoundResource::get()->EngineLoop;
        ASSERT_TRUE(clip_);
    }
    // The engine's voices now, as the backend has them.
    std::vector<VoiceInfo> Voices() const {
        std::vector<VoiceInfo> out;
        for (const VoiceInfo& v : Audio::backend().voices())
            if (v.clip == clip_) out.push_back(v);
        return out;
    }
    // Ramps the speed over real seconds, checking every frame that no more than two voices
    // ever sound together.
    void Ramp(float from, float to, float seconds) {
        const int n = int(seconds / kFrame);
        for (int i = 1; i <= n; ++i) {
            // Since i runs from 1 to n, the last frame lands exactly on the end speed. From 0 to
            // 30 over 1 s makes 50 frames of 0.6 each.
            racer_->speed = from + (to - from) * float(i) / float(n);
            Frames(1);
            // A fatal assertion in a helper leaves only the helper: the calling test carries on
            // after Ramp returns.
            ASSERT_LE(Voices().size(), 2u) << "at frame " << i;
        }
    }

    StandInRacer* racer_ = nullptr;
    EngineTone* tone_ = nullptr;
    AudioClipPtr clip_;
};

TEST_F(EngineToneTest, PitchAndLoudnessRiseWithSpeed) {
    struct Case {
        float speed, pitch;
    };
    // The last two cases pin the clamping: 80 gives the same pitch as 50, and -5 the same as 0.
    for (const Case c : {Case{0.0f, 0.55f}, Case{30.0f, 1.0f}, Case{50.0f, 1.35f}, Case{80.0f, 1.35f}, Case{-5.0f, 0.55f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(EngineTone::PitchAt(c.speed), c.pitch, 1e-4f);
    }
    EXPECT_LT(EngineTone::GainAt(0.0f), EngineTone::GainAt(30.0f));
    EXPECT_LT(EngineTone::GainAt(30.0f), EngineTone::GainAt(50.0f));
}

TEST_F(EngineToneTest, TheToneFollowsTheSpeedUpAndDownWithAtMostTwoVoices) {
    Frames(5);
    ASSERT_EQ(Voices().size(), 1u) << "the idle rumble at the start line";
    EXPECT_NEAR(tone_->pitch(), EngineTone::PitchAt(0.0f), 1e-4f);
    Ramp(0.0f, 30.0f, 1.0f);
    Frames(10);
    ASSERT_EQ(Voices().size(), 1u) << "a steady speed settles on one voice";
    EXPECT_NEAR(Voices()[0].params.pitch, EngineTone::PitchAt(30.0f), 0.04f);
    EXPECT_TRUE(Voices()[0].params.loop);
    Ramp(30.0f, 50.0f, 0.5f);
    Frames(10);
    EXPECT_NEAR(tone_->pitch(), EngineTone::PitchAt(50.0f), 0.05f);
    Ramp(50.0f, 20.0f, 1.0f);
    Frames(10);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(Voices()[0].params.pitch, EngineTone::PitchAt(20.0f), 0.04f);
}

TEST_F(EngineToneTest, AHeldSpeedStartsNoNewVoice) {
    racer_->speed = 30.0f;
    Frames(20);
    const std::vector<VoiceInfo> before = Voices();
    ASSERT_EQ(before.size(), 1u);
    Frames(100);
    ASSERT_EQ(Voices().size(), 1u);
    // The count alone would also pass if the voice had been replaced by another; the same id shows
    // it is the one from 100 frames earlier.
    EXPECT_EQ(Voices()[0].id, before[0].id);
}

TEST_F(EngineToneTest, SilentWhenDownPausedOrSwitchedOffAndBackAfter) {
    struct Case {
        const char* what;
        void (*silence)(StandInRacer*);
        void (*restore)(StandInRacer*);
    };
    const Case cases[] = {
        {"the racer is down", [](StandInRacer* r) { r->engineRunning = false; }, [](StandInRacer* r) { r->engineRunning = true; }},
        {"the race is paused", [](StandInRacer*) { Time::setTimeScale(0.0f); }, [](StandInRacer*) { Time::setTimeScale(1.0f); }},
        {"the sound switch is off", [](StandInRacer*) { GameSettings::SetSoundSwitch(0); }, [](StandInRacer*) { GameSettings::SetSoundSwitch(1); }},
    };
    racer_->speed = 30.0f;
    // Each round needs the tone sounding at its start, so every case must undo its own silence or
    // the next one fails at the first assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(10);
        ASSERT_EQ(Voices().size(), 1u);
        c.silence(racer_);
        Frames(10);
        EXPECT_TRUE(Voices().empty());
        EXPECT_EQ(tone_->targetGain(), 0.0f);
        c.restore(racer_);
        Frames(10);
        EXPECT_EQ(Voices().size(), 1u);
    }
}

TEST_F(EngineToneTest, WithoutAClipItStaysSilent) {
    GameObject* g = GameObject::Create("Quiet");
    auto* racer = g->AddComponent<StandInRacer>();
    auto* tone = g->AddComponent<EngineTone>();
    // Cleared after the fixture's tone was set up and before the new one is, so just the new tone
    // goes without. clip_ still holds the clip, which keeps Voices() able to count the first
    // engine.
    SoundResource::get()->EngineLoop = nullptr;
    tone->Setup(racer);
    Frames(10);
    EXPECT_EQ(tone->pitch(), 0.0f);
    EXPECT_EQ(Voices().size(), 1u) << "only the first racer's engine";
}

}  // namespace
}  // namespace kr
