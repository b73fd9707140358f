/*
 * Checks tween timing, easing, start values, completion, killing and target loss. Tests that need
 * exact times advance tweens directly through Tween::UpdateAll, while those that depend on the
 * time scale or on object destruction go through Step, which runs whole engine frames. Tweens are
 * global state, so the UiTest fixture kills leftovers before and after each test, which lets
 * activeCount be compared with zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float delay;
    float at;        // seconds after the tween was made
    float expected;  // value of a 0 -> 100 tween over 1 s
};

class TweenAtTimes : public UiTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenAtTimes, ValueFollowsTheEasingAfterTheDelay) {
    const EaseCase& c = GetParam();
    // Lies outside the 0 to 100 range, so a case that still reads -1 proves the setter was not
    // called during the delay.
    float value = -1;
    Tween::Float(0, 100, 1.0f, [&](float v) { value = v; }).SetEase(c.ease).SetDelay(c.delay);
    // Steps of exactly 1/40 s land on the sample times without rounding.
    const int frames = static_cast<int>(std::lround(c.at * 40));
    for (int i = 0; i < frames; ++i) Tween::UpdateAll(0.025f, 0.025f);
    EXPECT_NEAR(value, c.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Easings, TweenAtTimes,
    ::testing::Values(EaseCase{"linearQuarter", Ease::Linear, 0, 0.25f, 25.0f},
                      EaseCase{"quadInHalf", Ease::QuadIn, 0, 0.5f, 25.0f},
                      EaseCase{"quadOutHalf", Ease::QuadOut, 0, 0.5f, 75.0f},
                      EaseCase{"cubicOutQuarter", Ease::CubicOut, 0, 0.25f, 100 * (1 - 0.421875f)},
                      EaseCase{"sineInOutHalf", Ease::SineInOut, 0, 0.5f, 50.0f},
                      EaseCase{"linearAtEnd", Ease::Linear, 0, 1.5f, 100.0f},
                      EaseCase{"delayNotYetStarted", Ease::Linear, 0.5f, 0.25f, -1.0f},
                      EaseCase{"delayThenQuarter", Ease::Linear, 0.5f, 0.75f, 25.0f},
                      EaseCase{"delayThenQuadIn", Ease::QuadIn, 0.25f, 0.75f, 25.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, UnscaledTweensRunWhileTheGameIsPausedAndGameTweensWait) {
    GameObject* g = Box("toast", canvasObject->transform(), 0, 0, 100, 100);
    auto* image = g->GetComponent<Image>();
    auto* group = g->AddComponent<CanvasGroup>();
    Tween::Fade(image, 0.0f, 0.5f).SetUnscaled();
    Tween::Fade(group, 0.0f, 0.5f);
    Time::setTimeScale(0.0f);
    // 15 frames at 1/60 s cover half of the 0.5 s fade, hence alpha 0.5.
    Step(15);  // a quarter second of real time
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Time::setTimeScale(1.0f);
    // 40 frames are about 0.67 s, enough for the group's fade to run its full 0.5 s from the
    // beginning.
    Step(40);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(UiTest, TweenStartsFromTheValueItFindsWhenItStarts) {
    GameObject* g = Box("w", canvasObject->transform(), 0, 0, 10, 10);
    auto* rt = g->GetComponent<RectTransform>();
    Tween::AnchoredPosition(rt, {0, 300}, 1.0f).SetDelay(0.5f);
    Tween::UpdateAll(0.25f, 0.25f);
    rt->anchoredPosition = {0, 100};  // moved during the delay
    Tween::UpdateAll(0.25f, 0.25f);   // starts now
    // Halfway from 100 to 300 is 200; a start value captured at creation would give 150.
    Tween::UpdateAll(0.5f, 0.5f);
    EXPECT_NEAR(rt->anchoredPosition.y, 200.0f, 0.01f);
}

TEST_F(UiTest, CompletionRunsOnceAndMayChainAnotherTween) {
    int done = 0;
    float second = 0;
    Tween::Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        ++done;
        Tween::Float(0, 10, 0.1f, [&](float v) { second = v; });
    });
    // 0.4 s in total leaves room for both 0.1 s tweens, the second being created inside the first
    // one's callback.
    for (int i = 0; i < 20; ++i) Tween::UpdateAll(0.02f, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(second, 10.0f);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(UiTest, KillByTargetStopsOrCompletes) {
    GameObject* g = Box("w", canvasObject->transform(), 0, 0, 10, 10);
    auto* image = g->GetComponent<Image>();
    int done = 0;
    Tween::Fill(image, 0.0f, 1.0f).OnComplete([&] { ++done; });
    Tween::UpdateAll(0.5f, 0.5f);
    EXPECT_EQ(Tween::KillTweensOf(image), 1);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tween::IsTweening(image));

    Tween::Scale(g->transform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++done; });
    // Passing true jumps to the end value and runs the callback, unlike the plain kill above,
    // which keeps the half-filled value.
    EXPECT_EQ(Tween::KillTweensOf(g->transform(), true), 1);
    EXPECT_EQ(g->transform()->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(done, 1);
}

TEST_F(UiTest, TweenOfADestroyedTargetEndsSilently) {
    GameObject* g = Box("w", canvasObject->transform(), 0, 0, 10, 10);
    int done = 0;
    Tween t = Tween::Fade(g->GetComponent<Image>(), 0.0f, 1.0f).OnComplete([&] { ++done; });
    Object::Destroy(g);
    Step(2);
    // Runs past the 1 s duration, so a completion callback that was merely late would still be
    // counted.
    Step(70);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace kr::ui::test
