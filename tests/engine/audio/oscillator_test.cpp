/*
 * Checks generated tones and noise by measurable properties instead of stored samples. Frequency
 * is found by counting rising zero crossings over one second, which gives cycles per second
 * directly. Levels are compared with the known RMS of each waveform. Noise is checked for
 * repeatability, range and how its energy is spread over frequency.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/oscillator.h"

namespace kr::synth {
namespace {

// Every waveform rises through zero once per cycle.
int RisingZeroCrossings(const Signal& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        // The test is strict on one side only, so a sample of exactly zero is counted once, on the
        // way up.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    }
    return n;
}

const char* Name(Waveform w) {
    switch (w) {
        case Waveform::Sine: return "sine";
        case Waveform::Square: return "square";
        case Waveform::Saw: return "saw";
        case Waveform::Triangle: return "triangle";
    }
    return "?";
}

TEST(SynthOscillator, CyclesPerSecondMatchTheFrequency) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        for (float hz : {55.0f, 220.0f, 441.0f, 1000.0f, 3520.0f}) {
            SCOPED_TRACE(std::string(Name(w)) + " " + std::to_string(hz));
            // A quarter-cycle start phase keeps the first sample off zero.
            const Signal s = Tone({.wave = w, .startHz = hz, .seconds = 1.0f, .startPhase = 0.1f});
            EXPECT_EQ(s.size(), 44100u);
            // A cycle cut off at either end of the second can shift the count by one.
            EXPECT_NEAR(RisingZeroCrossings(s), hz, 1.0);
        }
    }
}

TEST(SynthOscillator, SweepsPassThroughTheAverageFrequency) {
    struct Case {
        Sweep sweep;
        float from, to, expectedCycles;
    };
    // Linear: the mean of the ends; exponential: (to - from) / ln(to / from).
    const Case cases[] = {
        {Sweep::Linear, 100.0f, 300.0f, 200.0f},
        {Sweep::Linear, 800.0f, 200.0f, 500.0f},
        {Sweep::Exponential, 100.0f, 400.0f, 300.0f / std::log(4.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const Signal s = Tone({.startHz = c.from, .endHz = c.to, .sweep = c.sweep, .seconds = 1.0f, .startPhase = 0.1f});
        EXPECT_NEAR(RisingZeroCrossings(s), c.expectedCycles, 2.0);
    }
    // Halfway through an exponential sweep the frequency is the geometric mean: 100 * 4^0.5 = 200.
    // A linear one would give 250.
    EXPECT_FLOAT_EQ(SweepFrequency(100, 400, Sweep::Exponential, 0.5f), 200.0f);
    // A negative end frequency means no sweep, so the start frequency holds throughout.
    EXPECT_FLOAT_EQ(SweepFrequency(100, -1, Sweep::Linear, 0.5f), 100.0f);
}

TEST(SynthOscillator, AmplitudeAndLevels) {
    const Signal sine = Tone({.wave = Waveform::Sine, .startHz = 100, .amplitude = 0.5f});
    EXPECT_NEAR(Peak(sine), 0.5f, 1e-3);
    // The RMS of a sine is its amplitude over the square root of 2, here about 0.354. A full-scale
    // square gives 1 and a triangle about 0.577.
    EXPECT_NEAR(Rms(sine), 0.5f / std::sqrt(2.0f), 1e-3);
    const Signal square = Tone({.wave = Waveform::Square, .startHz = 100});
    EXPECT_NEAR(Rms(square), 1.0f, 0.02f);
    const Signal tri = Tone({.wave = Waveform::Triangle, .startHz = 100});
    EXPECT_NEAR(Rms(tri), 1.0f / std::sqrt(3.0f), 0.01f);
    // A 25% duty square spends a quarter of its time high.
    const Signal narrow = Tone({.wave = Waveform::Square, .startHz = 100, .duty = 0.25f});
    size_t high = 0;
    for (float v : narrow.samples) high += v > 0.0f;
    EXPECT_NEAR(static_cast<double>(high) / narrow.size(), 0.25, 0.01);
}

TEST(SynthNoise, IsSeededAndBounded) {
    // Equal seeds must give identical samples, so that generated sounds are the same in each run,
    // and a neighbouring seed must give others.
    const Signal a = WhiteNoise(0.5f, 42);
    const Signal b = WhiteNoise(0.5f, 42);
    const Signal c = WhiteNoise(0.5f, 43);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    double mean = 0;
    for (float v : a.samples) {
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        mean += v;
    }
    // The mean of 22050 random samples is close to zero but not exactly zero. The fixed seed makes
    // the outcome repeatable.
    EXPECT_NEAR(mean / a.size(), 0.0, 0.01);
    // Values spread evenly from -1 to 1 have an RMS of 1 over the square root of 3, about 0.577.
    EXPECT_NEAR(Rms(a), 1.0f / std::sqrt(3.0f), 0.01f);
}

TEST(SynthNoise, PinkCarriesMoreOfItsEnergyLowThanWhite) {
    auto lowShare = [](Signal s) {
        // Taken before the low-pass, which overwrites the samples of this copy.
        const float all = Rms(s);
        LowPass(s, 200.0f);
        return Rms(s) / all;
    };
    const Signal pink = PinkNoise(1.0f, 9);
    EXPECT_NEAR(Peak(pink), 1.0f, 1e-5);
    // Shares are compared rather than levels, because pink noise is scaled to a peak of 1 and its
    // overall level differs from that of white noise.
    EXPECT_GT(lowShare(pink), 2.0f * lowShare(WhiteNoise(1.0f, 9)));
}

}  // namespace
}  // namespace kr::synth
