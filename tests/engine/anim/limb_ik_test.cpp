/*
 * Runs limb IK through the whole engine: goals are set on an Animator, a frame is stepped, and the
 * bones' world positions are read back. The clip keys only the spine, at zero rotation, so the
 * limb movement measured here comes from the IK. Goals and weights must be set before the frame,
 * because the solve happens inside it, and they stay in force on later frames until changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/game_object.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

class LimbIKTest : public animtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clips.Add("Still", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}]}]})");
        fig = BuildJointedFigure();
        animator = fig.root->gameObject()->AddComponent<Animator>();
        // Each limb lists its chain from root to end, and the last bone is the one the tests
        // expect at the goal.
        animator->SetController(clips.Controller(R"({"limbs": {
            "LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"], "RightHand": ["UpperArm_R", "LowerArm_R", "Hand_R"],
            "LeftFoot": ["UpperLeg_L", "LowerLeg_L", "Foot_L"], "RightFoot": ["UpperLeg_R", "LowerLeg_R", "Foot_R"]},
            "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Still"}]}]})"));
    }
    void Frame() { Engine::Frame(1.0f / 60.0f); }

    animtest::ClipSet clips;
    JointedFigure fig;
    Animator* animator = nullptr;
};

TEST_F(LimbIKTest, EveryLimbReachesItsGoalThroughTheFrameLoop) {
    struct Case { IKGoal goal; const char* end; Vec3 offset; };
    for (Case c : {Case{IKGoal::LeftHand, "Hand_L", {0.1f, 0.2f, 0.3f}}, Case{IKGoal::RightHand, "Hand_R", {-0.1f, 0.25f, 0.25f}},
                   Case{IKGoal::LeftFoot, "Foot_L", {0, 0.3f, 0.25f}}, Case{IKGoal::RightFoot, "Foot_R", {0.05f, 0.2f, -0.2f}}}) {
        SCOPED_TRACE(IKGoalName(c.goal));
        ASSERT_TRUE(animator->HasLimbChain(c.goal));
        Transform* end = fig.Bone(c.end);
        // The goal is relative to where the end bone is now, so it has to be worked out before the
        // frame moves that bone.
        Vec3 goal = end->position() + c.offset;
        animator->SetIKPosition(c.goal, goal);
        animator->SetIKPositionWeight(c.goal, 1.0f);
        Frame();
        EXPECT_LT(glm::length(end->position() - goal), 1e-4f);
        // The goal is unchanged, so the end must stay put. Applying the same turn again on top of
        // the last solved pose would carry it past the goal.
        Frame();
        EXPECT_LT(glm::length(end->position() - goal), 1e-4f) << "IK does not pile up over frames";
        // Switches this limb off so that the next case has a single limb under IK.
        animator->SetIKPositionWeight(c.goal, 0.0f);
    }
}

TEST_F(LimbIKTest, WeightZeroGivesBackTheAnimatedPose) {
    Transform* hand = fig.Bone("Hand_L");
    // One frame without IK first, so that rest is the animated pose and not just the pose the
    // figure was built in.
    Frame();
    Vec3 rest = hand->position();
    animator->SetIKPosition(IKGoal::LeftHand, rest + Vec3(0.1f, 0.3f, 0.2f));
    animator->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    Frame();
    // The hand must really have left its rest position, or the return checked below would prove
    // nothing.
    ASSERT_GT(glm::length(hand->position() - rest), 0.1f);
    animator->SetIKPositionWeight(IKGoal::LeftHand, 0.0f);
    Frame();
    EXPECT_LT(glm::length(hand->position() - rest), 1e-5f);
}

TEST_F(LimbIKTest, HalfWeightGoesHalfWayAndRotationGoalTurnsTheEnd) {
    Transform* hand = fig.Bone("Hand_R");
    Frame();
    Vec3 rest = hand->position();
    Vec3 goal = rest + Vec3(0, 0.2f, 0.2f);
    Quat turn = EulerToQuat(Vec3(0, 90, 0));
    animator->SetIKPosition(IKGoal::RightHand, goal);
    animator->SetIKPositionWeight(IKGoal::RightHand, 0.5f);
    animator->SetIKRotation(IKGoal::RightHand, turn);
    animator->SetIKRotationWeight(IKGoal::RightHand, 1.0f);
    Frame();
    // Weight 0.5 puts the hand midway between the animated position and the goal: an offset of (0,
    // 0.2, 0.2) becomes (0, 0.1, 0.1).
    EXPECT_LT(glm::length(hand->position() - (rest + goal) * 0.5f), 1e-4f);
    // Rotation has its own weight, so the full turn is expected even though the position goes only
    // half way.
    EXPECT_LT(QuatAngle(hand->rotation(), turn), 0.05f);
}

TEST_F(LimbIKTest, UnreachableGoalStretchesWithoutNaN) {
    Transform* foot = fig.Bone("Foot_L");
    Transform* hip = fig.Bone("UpperLeg_L");
    // About 3.16 units from the hip, well beyond the leg's length.
    Vec3 goal = hip->position() + Vec3(0, -3, 1);
    animator->SetIKPosition(IKGoal::LeftFoot, goal);
    animator->SetIKPositionWeight(IKGoal::LeftFoot, 1.0f);
    Frame();
    Vec3 p = foot->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // A dot product above 0.9999 keeps the foot within about 0.8 degrees of the line from hip to
    // goal.
    EXPECT_GT(glm::dot(glm::normalize(p - hip->position()), glm::normalize(goal - hip->position())), 0.9999f);
}

TEST_F(LimbIKTest, IKPassHandlersSetGoalsEveryFrameBeforeTheSolve) {
    GameObject* handle = GameObject::Create("HandleL");
    handle->transform()->setPosition(fig.Bone("Hand_L")->position() + Vec3(0.05f, 0.25f, 0.3f));
    int calls = 0;
    // The lambda holds references to locals of this test, so it is removed before they go out of
    // scope.
    int id = animator->AddIKPassHandler([&](Animator& a) {
        ++calls;
        a.SetIKPosition(IKGoal::LeftHand, handle->transform()->position());
        a.SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    });
    Frame();
    // The handle moves between frames, so the hand can match it only if the handler runs again
    // ahead of the second solve.
    handle->transform()->Translate(Vec3(0, -0.05f, -0.05f), Transform::Space::World);
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_LT(glm::length(fig.Bone("Hand_L")->position() - handle->transform()->position()), 1e-4f);
    animator->RemoveIKPassHandler(id);
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(LimbIKTest, TheKneeBendsTowardsItsHint) {
    Transform* hip = fig.Bone("UpperLeg_R");
    Transform* knee = fig.Bone("LowerLeg_R");
    Transform* foot = fig.Bone("Foot_R");
    Vec3 goal = hip->position() + Vec3(0, -0.55f, 0.2f);
    animator->SetIKPosition(IKGoal::RightFoot, goal);
    animator->SetIKPositionWeight(IKGoal::RightFoot, 1.0f);
    for (Vec3 side : {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0)}) {
        SCOPED_TRACE(side.x + side.z * 10);
        animator->SetIKHintPosition(IKGoal::RightFoot, hip->position() + side, 1.0f);
        Frame();
        EXPECT_LT(glm::length(foot->position() - goal), 1e-4f);
        Vec3 dir = glm::normalize(goal - hip->position());
        Vec3 bend = knee->position() - hip->position();
        // Taking away the part along the hip-to-goal line leaves the direction in which the knee
        // sticks out. The hint side is flattened the same way: for (0, 0, 1) and this goal, want
        // is about (0, 0.32, 0.88).
        bend -= dir * glm::dot(bend, dir);
        Vec3 want = side - dir * glm::dot(side, dir);
        EXPECT_GT(glm::dot(glm::normalize(bend), glm::normalize(want)), 0.999f);
    }
}

TEST_F(LimbIKTest, ALimbChainCanBeSetInCode) {
    // Replaces the left hand chain from the controller with one that ends at the elbow, so
    // LowerArm_L is now the bone that must reach the goal.
    animator->SetLimbChain(IKGoal::LeftHand, fig.Bone("Shoulder_L"), fig.Bone("UpperArm_L"), fig.Bone("LowerArm_L"));
    Transform* elbow = fig.Bone("LowerArm_L");
    Vec3 goal = elbow->position() + Vec3(0.05f, 0.1f, 0.1f);
    animator->SetIKPosition(IKGoal::LeftHand, goal);
    animator->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    Frame();
    EXPECT_LT(glm::length(elbow->position() - goal), 1e-4f);
}

}  // namespace
}  // namespace kr
