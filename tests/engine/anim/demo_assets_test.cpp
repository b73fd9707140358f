/*
 * Runs the demo and rider animation assets on a jointed figure, so a change to those files or to
 * the engine that breaks their behaviour shows up here. The binding tests attach an Animator, set
 * a controller and require a log free of warnings and a chain for each hand and foot. The
 * behaviour tests then set parameters and triggers, step the engine at 30 frames a second, and
 * check state names, fired events and bone rotations. Their timings depend on the lengths and
 * fades in the assets, so retiming a clip can mean adjusting the waits.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

class DemoFigureAssets : public animtest::EngineTest {};

TEST_F(DemoFigureAssets, LoadAndBindEveryBoneAndLimbOfTheFigure) {
    // Capturing starts before the controller is set, so messages from loading and binding are
    // counted.
    LogCapture capture;
    JointedFigure fig = BuildJointedFigure();
    auto* a = fig.root->gameObject()->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("DemoFigure"));
    EXPECT_EQ(capture.CountLevel(LogLevel::Warn) + capture.CountLevel(LogLevel::Error), 0)
        << (capture.lines().empty() ? "" : capture.lines().front().text);
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand, IKGoal::LeftFoot, IKGoal::RightFoot})
        EXPECT_TRUE(a->HasLimbChain(g)) << IKGoalName(g);
}

TEST_F(DemoFigureAssets, WalksWhenGivenSpeedAndWavesOnTheTrigger) {
    JointedFigure fig = BuildJointedFigure();
    auto* a = fig.root->gameObject()->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("DemoFigure"));
    std::vector<std::string> steps;
    a->AddEventHandler("Step", [&](const AnimEvent& e) { steps.push_back(e.stringParam); });
    int tops = 0;
    a->AddEventHandler("WaveTop", [&](const AnimEvent&) { ++tops; });

    // One second without input must leave the figure idle; the two seconds after speed is set have
    // to give at least three steps.
    for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(0, "Idle"));
    a->SetFloat("speed", 1.0f);
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(0, "Walk"));
    // This has to stop the test, because with fewer than two steps the loop below would compare
    // nothing and pass.
    ASSERT_GE(steps.size(), 3u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "feet alternate";

    Quat armBefore = fig.Bone("UpperArm_L")->localRotation();
    a->SetBool("mirror", true);
    a->SetTrigger("wave");
    // Twenty frames, about 0.67 s, reach past the top of the wave while its state is still
    // playing. The 60 frames further down let it end and the layer return to Null without another
    // trigger.
    for (int i = 0; i < 20; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(1, "Wave"));
    EXPECT_EQ(tops, 1);
    EXPECT_GT(QuatAngle(fig.Bone("UpperArm_L")->localRotation(), armBefore), 90.0f) << "mirrored: the left arm waves";
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(1, "Null"));
}

// The rider's controller on the figure's own bone names, and the two renamed skeletons the
// rider templates use.
class RiderAssets : public animtest::EngineTest {};

struct RiderSkeleton {
    const char* controller;
    // Bones not listed keep the figure's names, so the empty list of the first skeleton means no
    // renaming. The spelling varies within a skeleton too: Spine becomes spine_01 but Chest
    // becomes Spine_03.
    std::vector<std::pair<std::string, std::string>> rename;  // figure bone -> template bone
};

TEST_F(RiderAssets, EveryControllerBindsEveryBoneWithoutWarnings) {
    RiderSkeleton skeletons[] = {
        {"Rider", {}},
        {"RiderOtherBones", {{"UpperArm_L", "UpperArm_l"}, {"UpperArm_R", "UpperArm_r"}, {"LowerArm_L", "LowerArm_l"},
                             {"LowerArm_R", "LowerArm_r"}, {"Hand_L", "Hand_l"}, {"Hand_R", "Hand_r"},
                             {"Shoulder_L", "Shoulder_l"}, {"Shoulder_R", "Shoulder_r"}, {"UpperLeg_L", "thigh_l"},
                             {"UpperLeg_R", "thigh_r"}, {"LowerLeg_L", "calf_l"}, {"LowerLeg_R", "calf_r"},
                             {"Foot_L", "foot_l"}, {"Foot_R", "foot_r"}}},
        {"RiderRideBones", {{"Hips", "pelvis"}, {"Spine", "spine_01"}, {"Chest", "Spine_03"}, {"Neck", "neck_01"},
                            {"Head", "head"}, {"Shoulder_L", "Clavicle_l"}, {"Shoulder_R", "Clavicle_r"},
                            {"UpperArm_L", "Upperarm_l"}, {"UpperArm_R", "Upperarm_r"}, {"LowerArm_L", "lowerarm_l"},
                            {"LowerArm_R", "lowerarm_r"}, {"Hand_L", "hand_l"}, {"Hand_R", "hand_r"},
                            {"UpperLeg_L", "thigh_l"}, {"UpperLeg_R", "thigh_r"}, {"LowerLeg_L", "calf_l"},
                            {"LowerLeg_R", "calf_r"}, {"Foot_L", "foot_l"}, {"Foot_R", "foot_r"}}},
    };
    for (const RiderSkeleton& s : skeletons) {
        SCOPED_TRACE(s.controller);
        JointedFigure fig = BuildJointedFigure(s.controller);
        // Renaming comes before the controller is set, so the bones already carry the names it
        // refers to when it binds.
        for (const auto& [from, to] : s.rename) fig.Bone(from)->gameObject()->setName(to);
        LogCapture capture;
        auto* a = fig.root->gameObject()->AddComponent<Animator>();
        ASSERT_TRUE(a->SetController(s.controller));
        EXPECT_EQ(capture.CountLevel(LogLevel::Warn), 0) << (capture.lines().empty() ? "" : capture.lines().front().text);
        EXPECT_EQ(a->boundBoneCount(), 18) << "every bone but the hips (the seat holds them) and the aim marker";
        for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand, IKGoal::LeftFoot, IKGoal::RightFoot})
            EXPECT_TRUE(a->HasLimbChain(g)) << IKGoalName(g);
    }
}

TEST_F(RiderAssets, ActionsRunFromTheirTriggersAndComeBackToRide) {
    JointedFigure fig = BuildJointedFigure();
    auto* a = fig.root->gameObject()->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("Rider"));
    std::vector<std::string> events;
    for (const char* name : {"HitBegin", "HitEnd", "AimBegin", "AimEnd", "Bullet"})
        a->AddEventHandler(name, [&events](const AnimEvent& e) { events.push_back(e.name + (e.stringParam.empty() ? "" : ":" + e.stringParam)); });
    auto run = [&](float seconds) {
        // Waits are rounded up to whole frames: 0.15 s runs five frames, about 0.167 s, and 0.36 s
        // runs eleven.
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) Engine::Frame(1.0f / 30.0f);
    };
    run(0.2f);
    EXPECT_TRUE(a->IsName(0, "Stand"));
    // Start stays on for the rest of the test; the actions below begin in Ride and have to return
    // there.
    a->SetBool("start", true);
    run(0.5f);
    EXPECT_TRUE(a->IsName(0, "Ride"));

    struct Case { const char* trigger; const char* state; std::vector<std::string> events; };
    // The lists are compared whole, so order and repeats count: shoot2 must fire two bullets,
    // shoot4 three and shoot6 one, between AimBegin and AimEnd.
    const Case cases[] = {
        {"kick", "Kick", {"HitBegin", "HitEnd"}},
        {"attack3", "Attack3", {"HitBegin", "HitEnd"}},
        {"attack6", "Attack6", {"HitBegin", "HitEnd"}},
        {"shoot2", "Shoot2", {"AimBegin:Shoot2", "Bullet:Shoot2", "Bullet:Shoot2", "AimEnd:Shoot2"}},
        {"shoot4", "Shoot4", {"AimBegin:Shoot4", "Bullet:Shoot4", "Bullet:Shoot4", "Bullet:Shoot4", "AimEnd:Shoot4"}},
        {"shoot6", "Shoot6", {"AimBegin:Shoot6", "Bullet:Shoot6", "AimEnd:Shoot6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The handlers keep appending to this one list, so it is emptied before each action.
        events.clear();
        a->SetTrigger(c.trigger);
        run(0.15f);
        EXPECT_TRUE(a->IsName(0, c.state));
        run(1.4f);
        EXPECT_TRUE(a->IsName(0, "Ride"));
        EXPECT_EQ(events, c.events);
    }

    // A mirrored swing raises the other arm.
    a->SetBool("mirror", false);
    a->SetTrigger("attack1");
    run(0.36f);
    // Sampled eleven frames into the swing, the same moment as in the mirrored run below, so that
    // both readings come from the same part of the motion.
    float rightArm = QuatAngle(fig.Bone("UpperArm_R")->localRotation(), fig.Bone("UpperArm_L")->localRotation());
    run(1.0f);
    a->SetBool("mirror", true);
    a->SetTrigger("attack1");
    run(0.36f);
    Quat l = fig.Bone("UpperArm_L")->localRotation(), r = fig.Bone("UpperArm_R")->localRotation();
    EXPECT_GT(rightArm, 40.0f);
    // Negating y and z reflects the right arm's rotation across the x = 0 plane. If the arms were
    // mirror images the angle to the left arm would be 0, so more than 40 degrees shows that one
    // arm leads.
    EXPECT_GT(QuatAngle(l, Quat(r.w, r.x, -r.y, -r.z)), 40.0f) << "the arms are not a mirror pair mid-swing";

    // The hit layer plays while its weight is up.
    a->SetLayerWeight(1, 1.0f);
    a->SetTrigger("behit2");
    run(0.1f);
    // After 0.1 s the layer is still fading, so BeHit2 is the next state; it becomes the current
    // one by the check after that.
    EXPECT_EQ(a->GetNextStateName(1), "BeHit2");
    run(0.4f);
    EXPECT_TRUE(a->IsName(1, "BeHit2"));
    run(0.6f);
    EXPECT_TRUE(a->IsName(1, "Null"));

    // The jump follows its parameter.
    a->SetFloat("jump", 0.001f);
    run(0.2f);
    EXPECT_TRUE(a->IsName(0, "JumpStart"));
    a->SetFloat("jump", 0.6f);
    run(0.05f);
    // The state's time is taken from the parameter instead of the clock: after two frames it
    // equals 0.6 exactly as set, with no elapsed time added. Any value above 0 starts the jump,
    // even 0.001, and 0 ends it.
    EXPECT_NEAR(a->GetCurrentNormalizedTime(0), 0.6f, 1e-5f);
    a->SetFloat("jump", 0.0f);
    run(0.3f);
    EXPECT_TRUE(a->IsName(0, "Ride"));
}

}  // namespace
}  // namespace kr
