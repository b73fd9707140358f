/*
 * Checks placing voices in a mix, and then the effects applied to finished signals. Most cases use
 * single impulses or constant samples at 1000 Hz, so offsets in milliseconds are sample indexes
 * and gains can be read straight from the output. Tones at the default rate serve where a real
 * waveform matters, for loudness and loop joins.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/oscillator.h"

namespace kr::synth {
namespace {

// One non-zero sample at the start marks where a voice lands and with what gain. The length must
// be at least one, since that sample is written unconditionally.
Signal Impulse(size_t length, float value = 1.0f, int rate = 1000) {
    Signal s = Signal::Silence(static_cast<float>(length) / rate, rate);
    s[0] = value;
    return s;
}

TEST(SynthMix, VoicesLandAtTheirOffsetsWithTheirGains) {
    Mixdown m(0.1f, 1000);
    m.Add(Impulse(10), 1.0f, 0.0f);
    m.Add(Impulse(10), 0.5f, 0.25f);
    m.Add(Impulse(10), -2.0f, 0.25f);
    // It starts at 0.4 s, index 400, and is 50 samples long, so the mix must grow from its minimum
    // of 100 samples to 450.
    m.Add(Impulse(50), 0.25f, 0.4f);
    const Signal& s = m.signal();
    EXPECT_EQ(s.size(), 450u) << "grows to hold the last voice";
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    // Two voices share index 250 and add up: 0.5 - 2.0 = -1.5. A negative gain inverts the voice.
    EXPECT_FLOAT_EQ(s[250], -1.5f);
    EXPECT_FLOAT_EQ(s[400], 0.25f);
    float others = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i != 0 && i != 250 && i != 400) others += std::fabs(s[i]);
    }
    EXPECT_EQ(others, 0.0f);
    EXPECT_EQ(Mixdown(0.5f, 1000).signal().size(), 500u) << "keeps the minimum length";
}

TEST(SynthMix, WrappingAddsTheOverflowAtTheStart) {
    Signal loop = Signal::Silence(0.1f, 1000);
    Signal voice = Signal::Silence(0.03f, 1000);
    for (float& v : voice.samples) v = 1.0f;
    // Only 10 of the 30 samples fit from index 90. The other 20 wrap to indexes 0 to 19, and the
    // loop keeps its length.
    AddInto(loop, voice, 1.0f, 90, true);
    EXPECT_EQ(loop.size(), 100u);
    EXPECT_FLOAT_EQ(loop[95], 1.0f);
    EXPECT_FLOAT_EQ(loop[0], 1.0f);
    EXPECT_FLOAT_EQ(loop[19], 1.0f);
    EXPECT_FLOAT_EQ(loop[20], 0.0f);
}

TEST(SynthEffects, NormaliseBringsALoudMixUnderFullScale) {
    Mixdown m;
    for (int i = 0; i < 5; ++i) m.Add(Tone({.startHz = 200.0f + 100.0f * i, .seconds = 0.5f}), 0.8f, 0.05f * i);
    Signal s = m.Take();
    // Makes sure the overlapping tones really exceed full scale, so that Normalize has something
    // to bring down.
    EXPECT_GT(Peak(s), 1.0f);
    Normalize(s);
    EXPECT_NEAR(Peak(s), 0.98f, 1e-5);
    EXPECT_LE(Peak(s), 1.0f);

    // Silence has a peak of zero, and scaling by its inverse would fill the signal with NaN. It
    // must come back unchanged.
    Signal silent = Signal::Silence(0.1f);
    Normalize(silent);
    for (float v : silent.samples) ASSERT_EQ(v, 0.0f);
}

TEST(SynthEffects, EchoRepeatsAtTheDelayFadingByTheFeedback) {
    Signal s = Impulse(100);
    Echo(s, {.delaySeconds = 0.1f, .feedback = 0.5f, .wet = 0.8f, .extendTail = true});
    // Repeats until the level falls under 1/1000: ceil(log(0.001) / log(0.5)) = 10 repeats.
    EXPECT_EQ(s.size(), 100u + 10u * 100u);
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    // Repeat n has the level wet * feedback^(n - 1), giving 0.8, 0.4 and 0.2 at every 100 samples,
    // with silence between them.
    EXPECT_FLOAT_EQ(s[100], 0.8f);
    EXPECT_FLOAT_EQ(s[200], 0.4f);
    EXPECT_FLOAT_EQ(s[300], 0.2f);
    EXPECT_FLOAT_EQ(s[150], 0.0f);
}

TEST(SynthEffects, DistortAndClipKeepFullScale) {
    Signal s = Signal::Silence(0.005f, 1000);
    const float in[] = {-2.0f, -1.0f, 0.0f, 0.3f, 1.0f};
    for (int i = 0; i < 5; ++i) s[i] = in[i];
    // Distort works on a copy, so HardClip below still starts from the raw inputs.
    Signal d = s;
    Distort(d, 4.0f);
    EXPECT_FLOAT_EQ(d[1], -1.0f);
    EXPECT_FLOAT_EQ(d[2], 0.0f);
    EXPECT_GT(d[3], 0.3f) << "drive lifts quiet parts";
    EXPECT_FLOAT_EQ(d[4], 1.0f);
    EXPECT_GE(d[0], -1.01f);
    HardClip(s, 0.5f);
    EXPECT_FLOAT_EQ(s[0], -0.5f);
    EXPECT_FLOAT_EQ(s[3], 0.3f);
    EXPECT_FLOAT_EQ(s[4], 0.5f);
}

TEST(SynthEffects, SeamlessLoopHasNoJumpAtTheJoin) {
    // 1.013 s of 97 Hz does not close on a whole cycle; the raw join clicks.
    Signal s = Tone({.startHz = 97.0f, .seconds = 1.013f, .startPhase = 0.3f});
    auto join = [](const Signal& x) { return std::fabs(x.samples.front() - x.samples.back()); };
    float maxStep = 0.0f;
    // The largest step between neighbours is the tone's normal slope. The raw join must exceed it
    // five times over, or the test would prove nothing about the repair.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    ASSERT_GT(join(s), 5.0f * maxStep);
    const size_t before = s.size();
    MakeSeamlessLoop(s, 0.05f);
    // The loop gets shorter by the blended stretch, 0.05 s or 2205 samples.
    EXPECT_EQ(s.size(), before - SecondsToSamples(0.05f, s.sampleRate));
    EXPECT_LE(join(s), 2.0f * maxStep);
}

}  // namespace
}  // namespace kr::synth
