/*
 * Runs whole engine frames to check how animators, limb IK and aiming work together. The first
 * test covers the order within a frame: pose, aim, then limb goals. The other two cover an
 * animator that is switched off, whose clock stops, and one that is off screen, whose clock and
 * events go on while its bones stay put. Clips and controllers are parsed from JSON in the tests,
 * so no asset files are needed.
 */
#include <gtest/gtest.h>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/game_object.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

class AnimationSystemTest : public animtest::EngineTest {};

// A gun held in the right hand and gripped by the left: the aim turns the right arm, and the
// left hand must grip the gun where the aim put it, in the same frame.
TEST_F(AnimationSystemTest, LimbGoalsAreSetAfterTheAimHasTurnedTheBody) {
    animtest::ClipSet clips;
    clips.Add("Hold", R"({"curves": [{"bone": "UpperArm_R", "rotation": [{"t": 0, "euler": [-80, 0, 10]}]},
                                     {"bone": "LowerArm_R", "rotation": [{"t": 0, "euler": [-20, 0, 0]}]}]})");
    JointedFigure fig = BuildJointedFigure();
    auto* anim = fig.root->gameObject()->AddComponent<Animator>();
    anim->SetController(clips.Controller(R"({"limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"]},
        "layers": [{"name": "Base", "states": [{"name": "Hold", "clip": "Hold"}]}]})"));
    // The grip hangs from the right lower arm, a bone of the aim chain, so each turn of the aim
    // moves it.
    Transform* grip = GameObject::Create("ButtstockL", fig.Bone("LowerArm_R"))->transform();
    grip->setLocalPosition(Vec3(-0.12f, 0.02f, 0.05f));

    auto* aim = fig.root->gameObject()->AddComponent<AimIK>();
    aim->solver.SetChain({fig.Bone("UpperArm_R"), fig.Bone("LowerArm_R"), fig.Bone("AimTransform")});
    aim->solver.axis = Vec3(0, -1, 0);  // the hand's "down" runs along the barrel
    aim->solver.clampWeight = 0.0f;
    aim->solver.iterations = 8;
    aim->solver.targetPosition = Vec3(-0.5f, 1.4f, 4.0f);

    // The handler reads the grip's position at the moment it is called. Called before the aim has
    // turned the arm, it would hand over a point the gun is about to leave, and the left hand
    // would miss.
    anim->AddIKPassHandler([&](Animator& a) {
        a.SetIKPosition(IKGoal::LeftHand, grip->position());
        a.SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    });
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Engine::Frame(1.0f / 60.0f);
        EXPECT_LT(aim->solver.AimError(), 1.0f);
        EXPECT_LT(glm::length(fig.Bone("Hand_L")->position() - grip->position()), 1e-4f)
            << "reach " << glm::length(grip->position() - fig.Bone("UpperArm_L")->position());
        EXPECT_LT(aim->solver.AimError(), 1.0f);
        // Moving the target after the checks makes each frame need a new arm pose. With a target
        // at rest, a hand goal that lags one frame behind would pass from the second frame on.
        aim->solver.targetPosition += Vec3(0.3f, 0.1f, 0);
    }
}

TEST_F(AnimationSystemTest, DisabledAnimatorIsFrozenAndResumesOnEnable) {
    animtest::ClipSet clips;
    clips.Add("Turn", R"({"length": 1, "loop": true, "curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 90, 0]}]}]})");
    JointedFigure fig = BuildJointedFigure();
    auto* anim = fig.root->gameObject()->AddComponent<Animator>();
    anim->SetController(clips.Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Turn", "clip": "Turn"}]}]})"));
    // Ten frames of 0.02 s bring the one-second clip to about 0.2; the time is then read back
    // instead of assumed.
    for (int i = 0; i < 10; ++i) Engine::Frame(0.02f);
    float t = anim->GetCurrentNormalizedTime(0);
    anim->setEnabled(false);
    fig.Bone("Spine")->setLocalRotation(EulerToQuat(Vec3(30, 0, 0)));  // a ragdoll moves it now
    for (int i = 0; i < 10; ++i) Engine::Frame(0.02f);
    EXPECT_FLOAT_EQ(anim->GetCurrentNormalizedTime(0), t);
    // The rotation set by hand must survive ten frames, which proves that a disabled animator
    // writes no bones.
    EXPECT_LT(QuatAngle(fig.Bone("Spine")->localRotation(), EulerToQuat(Vec3(30, 0, 0))), 1e-3f);
    anim->setEnabled(true);
    Engine::Frame(0.02f);
    EXPECT_GT(anim->GetCurrentNormalizedTime(0), t);
    // The clip turns 90 degrees per pass, so a time of 0.22 means 19.8 degrees about y. The pose
    // set by hand has to be gone after one frame.
    EXPECT_LT(QuatAngle(fig.Bone("Spine")->localRotation(), EulerToQuat(Vec3(0, 90 * anim->GetCurrentNormalizedTime(0), 0))), 0.05f);
}

TEST_F(AnimationSystemTest, OffscreenAnimatorKeepsItsClockAndEventsButLeavesTheBones) {
    // Two figures playing the same clip, the second off screen for a while: it must come
    // back posed as the first one, having heard the same events, with no IK work meanwhile.
    animtest::ClipSet clips;
    clips.Add("Ride", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "name": "Kick"}],
        "curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 90, 0]}]}]})");
    const char* controller = R"({"limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"]},
        "layers": [{"name": "Base", "states": [{"name": "Ride", "clip": "Ride"}]}]})";
    struct Rider {
        JointedFigure fig;
        Animator* anim = nullptr;
        int kicks = 0, ikPasses = 0;
    };
    // The handlers capture their rider by reference, so the riders must not move in memory; a
    // fixed array guarantees that, a growing vector would not.
    Rider riders[2];
    for (int i = 0; i < 2; ++i) {
        Rider& r = riders[i];
        r.fig = BuildJointedFigure();
        r.fig.root->setPosition(Vec3(3.0f * float(i), 0, 0));
        r.anim = r.fig.root->gameObject()->AddComponent<Animator>();
        r.anim->SetController(clips.Controller(controller));
        r.anim->AddEventHandler("Kick", [&r](const AnimEvent&) { ++r.kicks; });
        r.anim->AddIKPassHandler([&r](Animator& a) {
            ++r.ikPasses;
            a.SetIKPosition(IKGoal::LeftHand, r.fig.Bone("Spine")->TransformPoint(Vec3(-0.3f, 0.2f, 0.3f)));
            a.SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
        });
    }
    Rider& on = riders[0];
    Rider& off = riders[1];
    // The figures stand 3 units apart, so bone positions can be compared only relative to each
    // root.
    auto local = [](Rider& r, const char* bone) { return r.fig.root->InverseTransformPoint(r.fig.Bone(bone)->position()); };
    for (int i = 0; i < 10; ++i) Engine::Frame(0.02f);
    off.anim->setOffscreen(true);
    const Quat frozenSpine = off.fig.Bone("Spine")->localRotation();
    const Vec3 frozenHand = off.fig.Bone("Hand_L")->position();
    const int passes = off.ikPasses;
    // These 40 frames run from about 0.2 to 1.0, so the Kick at 0.5 falls into the time off
    // screen.
    for (int i = 0; i < 40; ++i) Engine::Frame(0.02f);
    // Exact equality is meant here: the bones must not be written at all, not even with nearly the
    // same values.
    EXPECT_EQ(off.fig.Bone("Spine")->localRotation(), frozenSpine);
    EXPECT_EQ(off.fig.Bone("Hand_L")->position(), frozenHand);
    EXPECT_EQ(off.ikPasses, passes);
    EXPECT_FLOAT_EQ(off.anim->GetCurrentNormalizedTime(0), on.anim->GetCurrentNormalizedTime(0));
    EXPECT_EQ(off.kicks, on.kicks);
    // Without this the comparison of the kicks would also pass if neither rider had heard one.
    EXPECT_GE(on.kicks, 1);
    off.anim->setOffscreen(false);
    Engine::Frame(0.02f);
    EXPECT_LT(QuatAngle(off.fig.Bone("Spine")->localRotation(), on.fig.Bone("Spine")->localRotation()), 1e-4f);
    for (const char* bone : {"UpperArm_L", "LowerArm_L", "Hand_L"}) {
        SCOPED_TRACE(bone);
        EXPECT_LT(glm::length(local(off, bone) - local(on, bone)), 1e-4f);
    }
    // The first rider had 10 + 40 + 1 = 51 passes, the second 10 + 1 = 11. The frame that brings
    // it back on screen already includes its IK pass.
    EXPECT_EQ(off.ikPasses, on.ikPasses - 40);
}

}  // namespace
}  // namespace kr
