/*
 * Checks the easing curves and the small math helpers against values worked out from their
 * formulas. Easing functions take time, start, change and duration, in that order. Most curves are
 * compared at both ends and at a quarter of the way, the rest at their ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/easing.h"
#include "engine/math/mathf.h"

namespace kr::test {
namespace {

using namespace kr::easing;

struct EaseCase {
    const char* name;
    EaseFn fn;
    float atQuarter;  // value at t = 0.25 for b = 0, c = 1, d = 1
};

TEST(EasingTest, EndpointsAndKnownValues) {
    // Values come from the closed formulas: CubicOut at a quarter is 1 - 0.75^3 = 0.578125.
    // BounceIn is BounceOut mirrored, so its value is taken from the other end of that curve.
    const EaseCase cases[] = {
        {"Linear", Linear, 0.25f},
        {"QuadIn", QuadIn, 0.0625f},
        {"QuadOut", QuadOut, 0.4375f},
        {"QuadInOut", QuadInOut, 0.125f},
        {"CubicIn", CubicIn, 0.015625f},
        {"CubicOut", CubicOut, 0.578125f},
        {"CubicInOut", CubicInOut, 0.0625f},
        {"QuartIn", QuartIn, 0.00390625f},
        {"QuartOut", QuartOut, 0.68359375f},
        {"QuartInOut", QuartInOut, 0.03125f},
        {"QuintIn", QuintIn, 0.0009765625f},
        {"QuintOut", QuintOut, 0.7626953f},
        {"QuintInOut", QuintInOut, 0.015625f},
        {"SineIn", SineIn, 1.0f - std::cos(0.25f * 3.14159265f / 2)},
        {"SineOut", SineOut, std::sin(0.25f * 3.14159265f / 2)},
        {"SineInOut", SineInOut, -0.5f * (std::cos(3.14159265f * 0.25f) - 1)},
        {"ExpoIn", ExpoIn, std::pow(2.0f, 10 * (0.25f - 1))},
        {"ExpoOut", ExpoOut, 1 - std::pow(2.0f, -2.5f)},
        {"ExpoInOut", ExpoInOut, 0.5f * std::pow(2.0f, 10 * (0.5f - 1))},
        {"CircIn", CircIn, 1 - std::sqrt(1 - 0.0625f)},
        {"CircOut", CircOut, std::sqrt(1 - 0.5625f)},
        {"CircInOut", CircInOut, -0.5f * (std::sqrt(1 - 0.25f) - 1)},
        {"BackIn", BackIn, 0.0625f * (2.70158f * 0.25f - 1.70158f)},
        {"BackOut", BackOut, 0.5625f * (2.70158f * -0.75f + 1.70158f) + 1},
        {"BounceOut", BounceOut, 7.5625f * 0.0625f},
        {"BounceIn", BounceIn, 1 - BounceOut(0.75f, 0, 1, 1)},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loose tolerance leaves room for exponential curves: 2^-10, about 0.001, is what the
        // plain formula gives at the start instead of 0.
        EXPECT_NEAR(c.fn(0, 0, 1, 1), 0.0f, 1e-3f);
        EXPECT_NEAR(c.fn(1, 0, 1, 1), 1.0f, 1e-3f);
        EXPECT_NEAR(c.fn(0.25f, 0, 1, 1), c.atQuarter, 1e-4f);
        // Start and change are honoured: from 10 to 30 over 2 s.
        EXPECT_NEAR(c.fn(0.5f, 10, 20, 2), 10 + 20 * c.atQuarter, 2e-3f);
    }
    for (EaseFn f : {ElasticIn, ElasticOut, ElasticInOut, BackInOut, BounceInOut}) {
        EXPECT_NEAR(f(0, 5, 10, 3), 5.0f, 1e-3f);
        // The third argument is the change, not the end value: 5 + 10 = 15.
        EXPECT_NEAR(f(3, 5, 10, 3), 15.0f, 1e-3f);
    }
    EXPECT_LT(BackIn(0.2f, 0, 1, 1), 0.0f);  // back overshoots below the start
    EXPECT_GT(ElasticOut(0.1f, 0, 1, 1), 1.0f);
}

TEST(EasingTest, NamesParseInBothSpellings) {
    Ease e{};
    ASSERT_TRUE(ParseEase("easeOutQuad", e));
    EXPECT_EQ(e, Ease::QuadOut);
    ASSERT_TRUE(ParseEase("BounceInOut", e));
    EXPECT_EQ(e, Ease::BounceInOut);
    // An unknown name is reported by the return value, so callers must check it before they use
    // the result.
    EXPECT_FALSE(ParseEase("wobble", e));
    EXPECT_EQ(GetEase(Ease::CubicIn), &CubicIn);
}

TEST(MathfTest, LerpClampsAndHelpersBehave) {
    struct Case {
        float a, b, t, expected;
    };
    // A t outside 0 to 1 stops at the nearer end, and a range that runs downwards works too.
    const Case cases[] = {{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.expected);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // A step longer than the way left stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Repeat(7.5f, 5), 2.5f);
    // Negative values wrap up into the range: -1 becomes 4, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Repeat(-1, 5), 4);
}

TEST(MathfTest, LookRotationMatchesTheAxes) {
    Quat q = LookRotation({1, 0, 0});
    Vec3 f = q * kVec3Forward;
    EXPECT_NEAR(f.x, 1, 1e-5f);
    Vec3 r = q * kVec3Right;
    EXPECT_NEAR(r.z, -1, 1e-5f);  // facing +x, the right hand points to -z
    // Straight up is the edge case: the direction lies along the world's up axis, so the two alone
    // can't define a right axis. Forward must still come out as +y.
    Quat up = LookRotation({0, 1, 0});
    EXPECT_NEAR((up * kVec3Forward).y, 1, 1e-5f);
}

}  // namespace
}  // namespace kr::test
