/*
 * Tests two animations: one opens and closes views by group number, the other shrinks a pressed
 * button and reports a name once it has grown back. Step advances the motions at 60 frames a
 * second, and scale and alpha are read at chosen moments. The press tests send scripted touches to
 * a button at (100, 100) sized 200 x 80, with its centre at (200, 140), and collect the reported
 * names in a list.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_motion.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

TEST_F(UiTest, OpenGroupGrowsAndFadesInOnUnscaledTimeAndCloseReverses) {
    GameObject* view = Box("PageHome", canvasObject->transform(), 0, 0, 600, 400);
    GameObject* other = Box("LayerPause", canvasObject->transform(), 0, 0, 600, 400);
    auto* m = view->AddComponent<UIOpenCloseMotion>();
    m->group = 5;
    m->fromScale = {0.5f, 0.5f, 1};
    m->ease = Ease::Linear;
    m->duration = 0.5f;
    other->AddComponent<UIOpenCloseMotion>()->group = 20;

    // The return value is the number of motions started, and the first pose is applied at once:
    // scale and alpha are at their start values before a frame has run.
    EXPECT_EQ(UIOpenCloseMotion::OpenGroup(5), 1);
    // The view was given no canvas group, so this one was added by the motion and can only be
    // fetched after opening.
    auto* group = view->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(other->GetComponent<CanvasGroup>(), nullptr);  // another group did not move

    Time::setTimeScale(0.0f);
    Step(15);  // 0.25 s
    // Half of the 0.5 s duration on a linear ease: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(view->transform()->localScale().x, 0.75f, 0.02f);
    // Runs to 0.75 s in total, past the end, where the values must stop at their targets.
    Step(30);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    bool closed = false;
    EXPECT_EQ(UIOpenCloseMotion::CloseGroup(5, [&] { closed = true; }), 1);
    Step(30);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(m->isOpen());
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Time::setTimeScale(1.0f);

    bool none = false;
    // A group without members still calls back at once, so code waiting for the close is not left
    // hanging.
    EXPECT_EQ(UIOpenCloseMotion::CloseGroup(99, [&] { none = true; }), 0);
    EXPECT_TRUE(none);
}

// Names reported by the motion are collected here, so an empty list means that no click has
// finished rewinding.
class PressMotionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = Box("btnContinue", canvasObject->transform(), 100, 100, 200, 80);
        motion = button->AddComponent<UIPressMotion>();
        motion->AddRewindEndListener([this](const std::string& n) { names.push_back(n); });
    }
    GameObject* button = nullptr;
    UIPressMotion* motion = nullptr;
    std::vector<std::string> names;
};

TEST_F(PressMotionTest, ShrinksOnPressAndNamesItselfWhenTheClickHasRewound) {
    auto s = std::make_shared<ScriptedInput>();
    s->Press({200, 140}).Hold(10);
    Play(s);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4f);
    EXPECT_TRUE(names.empty());
    s->Release().Hold(2);
    Play(s);
    EXPECT_TRUE(names.empty());  // still rewinding
    Step(10);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
    // Without a motion name of its own, the motion reports "press_" followed by the object's name.
    EXPECT_EQ(names, (std::vector<std::string>{"press_btnContinue"}));
}

TEST_F(PressMotionTest, ReleasingOffTheButtonRewindsSilently) {
    auto s = std::make_shared<ScriptedInput>();
    // The finger leaves the button before lifting, so the scale returns but no name is reported.
    s->Press({200, 140}).Drag({900, 600}, 4).Release().Hold(20);
    Play(s);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(names.empty());
}

TEST_F(PressMotionTest, AButtonHiddenMidPressComesBackAtItsOwnScale) {
    auto s = std::make_shared<ScriptedInput>();
    s->Press({200, 140}).Hold(10);
    Play(s);
    // The release happens while the object is inactive, so the button cannot rely on an up event
    // to restore its scale.
    button->SetActive(false);
    s->Release().Hold(2);
    Play(s);
    button->SetActive(true);
    Step(10);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(motion->isPressed());
    EXPECT_TRUE(names.empty());
}

TEST_F(PressMotionTest, ADisabledButtonDoesNotMove) {
    button->AddComponent<Button>()->interactable = false;
    motion->motionName = "anim_btnPlay";
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({200, 140}).Hold(20);
    Play(s);
    EXPECT_TRUE(names.empty());
    // Only touches are held back by the disabled button: direct calls still play, and passing true
    // to Release counts as a click, so the name is reported.
    motion->Press();
    motion->Release(true);
    Step(20);
    EXPECT_EQ(names, (std::vector<std::string>{"anim_btnPlay"}));
}

}  // namespace
}  // namespace kr::ui::test
