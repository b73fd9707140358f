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

    for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(0, "Idle"));
    a->SetFloat("speed", 1.0f);
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(0, "Walk"));
    ASSERT_GE(steps.size(), 3u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "feet alternate";

    Quat armBefore = fig.Bone("UpperArm_L")->localRotation();
    a->SetBool("mirror", true);
    a->SetTrigger("wave");
    for (int i = 0; i < 20; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(1, "Wave"));
    EXPECT_EQ(tops, 1);
    EXPECT_GT(QuatAngle(fig.Bone("UpperArm_L")->localRotation(), armBefore), 90.0f) << "mirrored: the left arm waves";
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(a->IsName(1, "Null"));
}

}  // namespace
}  // namespace kr
