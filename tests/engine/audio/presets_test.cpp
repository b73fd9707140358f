/*
 * Runs every preset in one table through the same checks: length, finite samples, level and
 * repeatability. The loop and one-shot tests then pick rows of that table by index, because a loop
 * is judged at its seam and a one-shot at its tail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/synth/presets.h"

namespace kr::synth {
namespace {

struct Preset {
    const char* name;
    std::function<Signal()> make;
    float minSeconds, maxSeconds;
};

// The tests below pick rows by position, 0 and 4 as loops and 1 to 3 as one-shots, so reordering
// rows means changing those indexes too.
const Preset kPresets[] = {
    {"engine hum", presets::EngineHumLoop, 0.9f, 1.1f},
    {"hit thump", presets::HitThump, 0.1f, 0.6f},
    {"swing whoosh", presets::SwingWhoosh, 0.2f, 0.6f},
    {"coin chime", presets::CoinChime, 0.3f, 2.0f},
    {"music loop", presets::MusicLoop, 7.49f, 7.51f},
};

TEST(SynthPresets, AreAudibleFiniteAndUnderFullScale) {
    for (const Preset& p : kPresets) {
        SCOPED_TRACE(p.name);
        const Signal s = p.make();
        EXPECT_GE(s.duration(), p.minSeconds);
        EXPECT_LE(s.duration(), p.maxSeconds);
        for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
        EXPECT_LE(Peak(s), 1.0f);
        EXPECT_GT(Rms(s), 0.05f);
        EXPECT_EQ(s.samples, p.make().samples) << "the same every time";
    }
}

TEST(SynthPresets, LoopsJoinWithoutAClick) {
    for (const Preset& p : {kPresets[0], kPresets[4]}) {
        SCOPED_TRACE(p.name);
        const Signal s = p.make();
        float maxStep = 0.0f;
        // The largest step between neighbours inside the signal is the yardstick: the jump from
        // the last sample back to the first may be no bigger.
        for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), maxStep);
    }
}

TEST(SynthPresets, OneShotsEndInSilence) {
    for (const Preset& p : {kPresets[1], kPresets[2], kPresets[3]}) {
        SCOPED_TRACE(p.name);
        const Signal s = p.make();
        EXPECT_LT(std::fabs(s.samples.back()), 0.01f);
        EXPECT_LT(Rms(s, s.size() - 100, s.size()), 0.02f);
    }
}

}  // namespace
}  // namespace kr::synth
