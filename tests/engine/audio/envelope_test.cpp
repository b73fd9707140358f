/*
 * Checks the attack, decay, sustain and release curve on its own and then as applied to signals.
 * The signal tests fill a buffer with ones, so that after shaping each sample is the gain itself.
 * At 1000 Hz a sample index is also a time in milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/audio/synth/envelope.h"

namespace kr::synth {
namespace {

// With the key held for 1 s this peaks at 0.1 s, settles on 0.5 at 0.3 s, and falls from 1.0 s to
// zero at 1.3 s.
const Adsr kEnv{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f};

TEST(SynthEnvelope, AdsrLevelsAtKeyTimes) {
    struct Case {
        float t, held, level;
    };
    // Halfway through the decay, t = 0.2, the level is midway from 1 to 0.5, so 0.75. Release
    // takes its full 0.3 s from any level: let go at 0.05 s at level 0.5, it is down to 0.25 after
    // another 0.15 s.
    const Case cases[] = {
        {-0.1f, 1.0f, 0.0f},  {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},
        {0.2f, 1.0f, 0.75f},  {0.3f, 1.0f, 0.5f},  {0.8f, 1.0f, 0.5f},  {1.0f, 1.0f, 0.5f},
        {1.15f, 1.0f, 0.25f}, {1.3f, 1.0f, 0.0f},  {2.0f, 1.0f, 0.0f},
        // Released during the attack: falls from where it had got to.
        {0.05f, 0.05f, 0.5f}, {0.2f, 0.05f, 0.25f}, {0.35f, 0.05f, 0.0f},
        // Released during the decay.
        {0.2f, 0.2f, 0.75f},  {0.35f, 0.2f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.t) + " held=" + std::to_string(c.held));
        EXPECT_NEAR(kEnv.ValueAt(c.t, c.held), c.level, 1e-4);
    }
    EXPECT_FLOAT_EQ(kEnv.Length(1.0f), 1.3f);
}

TEST(SynthEnvelope, ZeroLengthStagesDoNotDivideByZero) {
    // With no attack or decay the level is at sustain from time zero, and with no release it is
    // already zero at the moment the key is let go.
    const Adsr organ{.attack = 0.0f, .decay = 0.0f, .sustain = 0.8f, .release = 0.0f};
    EXPECT_FLOAT_EQ(organ.ValueAt(0.0f, 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(organ.ValueAt(0.5f, 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(organ.ValueAt(1.0f, 1.0f), 0.0f);
}

TEST(SynthEnvelope, ApplyShapesASignalSampleBySample) {
    Signal s = Signal::Silence(1.5f, 1000);
    for (float& v : s.samples) v = 1.0f;
    ApplyEnvelope(s, kEnv, 1.0f);
    for (size_t i : {0u, 50u, 100u, 200u, 700u, 1150u, 1299u, 1400u}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s[i], kEnv.ValueAt(i / 1000.0f, 1.0f), 1e-5);
    }
}

TEST(SynthEnvelope, ExpDecayHalvesEachHalfLifeAndFadesReachZero) {
    Signal s = Signal::Silence(1.0f, 1000);
    for (float& v : s.samples) v = 1.0f;
    ApplyExpDecay(s, 0.25f);
    EXPECT_NEAR(s[250], 0.5f, 1e-3);
    EXPECT_NEAR(s[500], 0.25f, 1e-3);

    Signal f = Signal::Silence(1.0f, 1000);
    for (float& v : f.samples) v = 1.0f;
    FadeIn(f, 0.1f);
    FadeOut(f, 0.1f);
    EXPECT_FLOAT_EQ(f[0], 0.0f);
    EXPECT_NEAR(f[50], 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(f[500], 1.0f);
    // The fade must reach zero on the last sample itself, not one step beyond the end, or a small
    // click would remain.
    EXPECT_FLOAT_EQ(f[999], 0.0f);
}

}  // namespace
}  // namespace kr::synth
