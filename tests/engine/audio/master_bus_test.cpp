// The master bus: the limiter never lets a sample past its ceiling and leaves quiet signal
// alone; the pan law keeps the near side whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/master_bus.h"

namespace kr {
namespace {

constexpr int kRate = 1000;  // a small rate keeps the release short in frames

std::vector<float> Tone(int frames, float amplitude) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) s[2 * f] = s[2 * f + 1] = amplitude * std::sin(f * 0.7f);
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(MasterLimiter, NothingGetsPastTheCeilingHoweverLoud) {
    for (const float amplitude : {0.95f, 1.5f, 4.0f, 40.0f}) {
        SCOPED_TRACE(amplitude);
        MasterLimiter limiter(kRate, 2);
        std::vector<float> s = Tone(500, amplitude);
        limiter.Process(s.data(), 500);
        EXPECT_LE(Peak(s), kCeiling + 1e-6f);
        EXPECT_EQ(limiter.overloads() > 0, amplitude >= 1.0f) << "full-scale input is counted";
    }
}

TEST(MasterLimiter, QuietSignalPassesUnchanged) {
    MasterLimiter limiter(kRate, 2);
    std::vector<float> s = Tone(300, 0.5f);
    const std::vector<float> before = s;
    limiter.Process(s.data(), 300);
    EXPECT_EQ(s, before);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiter, GainComesBackAfterAPeakWithinTheRelease) {
    MasterLimiter limiter(kRate, 2);
    std::vector<float> hit = Tone(20, 3.0f);
    limiter.Process(hit.data(), 20);
    EXPECT_LT(limiter.gain(), 0.5f);
    // Quiet signal after the hit: partway back halfway through the release, whole after it.
    const int half = static_cast<int>(kLimiterRelease * kRate / 2);
    std::vector<float> quiet = Tone(half, 0.1f);
    limiter.Process(quiet.data(), half);
    EXPECT_GT(limiter.gain(), 0.5f);
    EXPECT_LT(limiter.gain(), 1.0f);
    std::vector<float> more = Tone(half + 2, 0.1f);
    limiter.Process(more.data(), half + 2);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiter, AMonoBusIsLimitedToo) {
    MasterLimiter limiter(kRate, 1);
    std::vector<float> s(200, 2.0f);
    limiter.Process(s.data(), 200);
    EXPECT_LE(Peak(s), kCeiling + 1e-6f);
}

TEST(PanGains, NearSideWholeFarSideDropsWithThePan) {
    struct Case {
        float pan, left, right;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f},
        {-1.0f, 1.0f, kFarSideAtFullPan},
        {1.0f, kFarSideAtFullPan, 1.0f},
        {0.5f, 1.0f - (1.0f - kFarSideAtFullPan) * 0.5f, 1.0f},
        {-7.0f, 1.0f, kFarSideAtFullPan},  // out of range: as far as it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        const StereoGains g = PanGains(c.pan);
        EXPECT_FLOAT_EQ(g.left, c.left);
        EXPECT_FLOAT_EQ(g.right, c.right);
    }
}

}  // namespace
}  // namespace kr
