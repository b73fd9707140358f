/*
 * Tests the two-bone solver as plain geometry. SolveTwoBone returns a turn for each bone along
 * with its own idea of where the joints end up; Apply replays the turns on the input chain, and
 * lengths, directions and distances are measured on the result. A zero hint vector means that no
 * bend direction is given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/two_bone_ik.h"

namespace kr {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

struct Chain {
    Vec3 a, b, c;
};

// Applies the solution like the transform code does: turn about a, then about the new b.
Chain Apply(const Chain& in, const TwoBoneSolution& s) {
    Chain out;
    out.a = in.a;
    out.b = in.a + s.upperDelta * (in.b - in.a);
    // The first turn carries the end joint along as well. The second turn has to start from this
    // moved point, or the first would be lost for the lower bone.
    Vec3 c1 = in.a + s.upperDelta * (in.c - in.a);
    out.c = out.b + s.middleDelta * (c1 - out.b);
    return out;
}

// Slightly bent, with bones about 0.301 and 0.252 long, so it reaches about 0.552 from the
// shoulder.
const Chain kArm{{0, 1.5f, 0}, {0, 1.2f, -0.02f}, {0, 0.95f, 0.01f}};

TEST(TwoBoneIK, ReachesReachableTargetsExactly) {
    const float l1 = glm::length(kArm.b - kArm.a), l2 = glm::length(kArm.c - kArm.b);
    for (Vec3 target : {Vec3(0.2f, 1.2f, 0.3f), Vec3(-0.3f, 1.6f, 0.2f), Vec3(0, 1.0f, 0.2f), Vec3(0.1f, 1.45f, 0.1f),
                        Vec3(0, 1.5f - 0.5f, 0.05f)}) {
        SCOPED_TRACE(target.x * 100 + target.y * 10000 + target.z);
        TwoBoneSolution s = SolveTwoBone(kArm.a, kArm.b, kArm.c, target, Vec3(0, 0, -1));
        Chain out = Apply(kArm, s);
        EXPECT_TRUE(s.reached);
        EXPECT_LT(glm::length(out.c - target), 1e-4f);
        EXPECT_LT(glm::length(s.end - target), 1e-4f);
        EXPECT_NEAR(glm::length(out.b - out.a), l1, 1e-4f) << "bone lengths stay";
        EXPECT_NEAR(glm::length(out.c - out.b), l2, 1e-4f);
        // The solver's reported joint must agree with its own turns, since callers may use either.
        EXPECT_LT(glm::length(out.b - s.middle), 1e-4f);
    }
}

TEST(TwoBoneIK, TheElbowBendsTowardsTheHint) {
    Vec3 target(0, 1.1f, 0.2f);
    // The hint is a direction here, not a point in space.
    for (Vec3 hint : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, -1)}) {
        SCOPED_TRACE(hint.x + hint.z * 10);
        TwoBoneSolution s = SolveTwoBone(kArm.a, kArm.b, kArm.c, target, hint);
        Vec3 dir = glm::normalize(target - kArm.a);
        Vec3 bend = s.middle - kArm.a;
        // Only the part across the line from shoulder to target shows the bend, so the part along
        // it is removed from both the joint and the hint.
        bend -= dir * glm::dot(bend, dir);
        Vec3 hintAcross = glm::normalize(hint - dir * glm::dot(hint, dir));
        EXPECT_GT(glm::dot(glm::normalize(bend), hintAcross), 0.999f);
    }
}

TEST(TwoBoneIK, UnreachableTargetsStretchTheLimbWithoutNaN) {
    const float reach = glm::length(kArm.b - kArm.a) + glm::length(kArm.c - kArm.b);
    // The third target is 0.56 below the shoulder, barely outside the reach of about 0.552; the
    // others are far beyond it.
    for (Vec3 target : {Vec3(0, 1.5f, 2.0f), Vec3(5, -3, 1), Vec3(0, 1.5f - 0.56f, 0), Vec3(0, -100, 0)}) {
        SCOPED_TRACE(target.x + target.y * 100 + target.z * 1e4f);
        TwoBoneSolution s = SolveTwoBone(kArm.a, kArm.b, kArm.c, target, Vec3(0));
        Chain out = Apply(kArm, s);
        ASSERT_TRUE(Finite(s.upperDelta) && Finite(s.middleDelta) && Finite(out.b) && Finite(out.c));
        Vec3 dir = glm::normalize(target - kArm.a);
        EXPECT_NEAR(glm::length(out.c - kArm.a), reach, 1e-3f);
        EXPECT_GT(glm::dot(glm::normalize(out.c - kArm.a), dir), 0.9999f) << "straight at the target";
        EXPECT_FALSE(s.reached);
    }
}

TEST(TwoBoneIK, DegenerateInputsGiveFiniteAnswers) {
    // All three joints lie on one line, so the pose itself defines no plane to bend in.
    Chain straight{{0, 0, 0}, {0, -1, 0}, {0, -2, 0}};
    struct Case { Chain chain; Vec3 target; };
    for (const Case& c : {Case{straight, Vec3(0, -1, 0)},        // fold a straight limb with no hint
                          Case{straight, Vec3(0, 0, 0)},         // target on the shoulder
                          Case{Chain{{0, 0, 0}, {0, 0, 0}, {0, -1, 0}}, Vec3(1, 0, 0)},  // zero-length bone
                          Case{Chain{{0, 0, 0}, {0, -1, 0}, {0, -1.2f, 0}}, Vec3(0, -0.1f, 0)}}) {  // closer than it folds
        TwoBoneSolution s = SolveTwoBone(c.chain.a, c.chain.b, c.chain.c, c.target, Vec3(0));
        Chain out = Apply(c.chain, s);
        EXPECT_TRUE(Finite(s.upperDelta) && Finite(s.middleDelta) && Finite(out.c) && Finite(out.b));
    }
    // Both bones and the target distance are 1, so the joints must form an equilateral triangle.
    // Which way it folds is left open; only the end position is checked.
    TwoBoneSolution fold = SolveTwoBone(straight.a, straight.b, straight.c, Vec3(0, -1, 0), Vec3(0));
    EXPECT_LT(glm::length(Apply(straight, fold).c - Vec3(0, -1, 0)), 1e-4f) << "folds in some plane";
}

}  // namespace
}  // namespace kr
