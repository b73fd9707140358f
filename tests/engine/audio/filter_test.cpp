/*
 * Measures filters by what they do to steady tones and checks that extreme settings do not break
 * them. Filters change the signal in place, so Gain takes the input level first and compares it
 * with the output level over the same stretch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/oscillator.h"

namespace kr::synth {
namespace {

// Output level over input level for a steady sine, skipping the filter's settling time.
float Gain(float hz, const std::function<void(Signal&)>& filter) {
    Signal s = Tone({.startHz = hz, .seconds = 0.5f});
    // 4410 samples are 0.1 s at the 44100 Hz default. Both levels skip them, so the ratio compares
    // like with like.
    const float in = Rms(s, 4410, s.size());
    filter(s);
    return Rms(s, 4410, s.size()) / in;
}

TEST(SynthFilter, PassAndStopBands) {
    struct Case {
        const char* name;
        std::function<void(Signal&)> filter;
        float hz;
        float minGain, maxGain;
    };
    // The two low-pass kinds share a 500 Hz cutoff and a 5000 Hz tone, so their limits compare
    // slopes. Ten times above its cutoff a second-order filter lets through about 1/100, hence
    // 0.02, where the plain one is allowed 0.15.
    const Case cases[] = {
        {"low-pass 500 keeps 100", [](Signal& s) { LowPass(s, 500); }, 100, 0.95f, 1.0f},
        {"low-pass 500 cuts 5000", [](Signal& s) { LowPass(s, 500); }, 5000, 0.0f, 0.15f},
        {"high-pass 2000 cuts 100", [](Signal& s) { HighPass(s, 2000); }, 100, 0.0f, 0.1f},
        {"high-pass 2000 keeps 10000", [](Signal& s) { HighPass(s, 2000); }, 10000, 0.95f, 1.01f},
        {"band-pass 1000 keeps 1000", [](Signal& s) { BandPass(s, 1000, 2); }, 1000, 0.95f, 1.01f},
        {"band-pass 1000 cuts 100", [](Signal& s) { BandPass(s, 1000, 2); }, 100, 0.0f, 0.1f},
        {"band-pass 1000 cuts 10000", [](Signal& s) { BandPass(s, 1000, 2); }, 10000, 0.0f, 0.1f},
        {"biquad low-pass is steeper", [](Signal& s) {
             // A biquad remembers earlier samples, so a new one is made for each signal and fed in
             // order.
             Biquad f = Biquad::LowPass(500, 0.707f, s.sampleRate);
             for (float& v : s.samples) v = f.Process(v);
         }, 5000, 0.0f, 0.02f},
        {"biquad high-pass keeps the top", [](Signal& s) {
             Biquad f = Biquad::HighPass(500, 0.707f, s.sampleRate);
             for (float& v : s.samples) v = f.Process(v);
         }, 5000, 0.97f, 1.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float g = Gain(c.hz, c.filter);
        EXPECT_GE(g, c.minGain);
        // The upper limit matters for pass bands too: a filter that boosts the tone would fail
        // here.
        EXPECT_LE(g, c.maxGain);
    }
}

TEST(SynthFilter, SweepOpensUpOverTime) {
    // A 3 kHz tone through a low-pass sweeping 100 Hz -> 10 kHz: quiet at first, loud at the end.
    Signal s = Tone({.startHz = 3000, .seconds = 1.0f});
    LowPassSweep(s, 100.0f, 10000.0f);
    // An unfiltered full-scale sine has an RMS of about 0.707. The first 0.1 s must stay below
    // 0.1, and the last 0.1 s must recover most of it.
    EXPECT_LT(Rms(s, 0, 4410), 0.1f);
    EXPECT_GT(Rms(s, s.size() - 4410, s.size()), 0.6f);
}

TEST(SynthFilter, CutoffsOutsideTheAudibleRangeStayStable) {
    Signal s = Tone({.startHz = 440, .seconds = 0.2f});
    // The first cutoff is far above half the sample rate; the second is negative with a zero Q.
    // Filters feed back their own output, so one NaN or infinity would spread through the samples
    // after it.
    LowPass(s, 1e9f);
    BandPass(s, -5.0f, 0.0f);
    for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace kr::synth
