/*
 * Drives the event system with scripted touches and checks which widgets receive which pointer
 * events, and in what order. Two separate boxes each carry a recorder that appends to one shared
 * journal, so the order across widgets can be compared as a single list. Other tests add a button
 * to the first box and look at clicks and tint, or query whether a touch belongs to the UI. A
 * script can be extended after it has played, which lets a test look at the state while a touch is
 * still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// Writes every pointer event it gets into a shared journal as "<object>.<event>".
class EventRecorder final : public Component, public IPointerDownHandler, public IPointerUpHandler,
                            public IPointerClickHandler, public IPointerExitHandler {
    KR_COMPONENT(EventRecorder)
public:
    // Borrowed, not owned. It must be set before the first event arrives, because Log dereferences
    // it without a check.
    std::vector<std::string>* journal = nullptr;
    void Log(const char* what) { journal->push_back(gameObject()->name() + "." + what); }
    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerClick(const PointerEventData&) override { Log("click"); }
    void OnPointerExit(const PointerEventData&) override { Log("exit"); }
};

// Box a covers x 0 to 100 and b covers x 200 to 300, both from y = 0 to 100, with a gap between
// them.
class Events : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        a = Box("a", canvasObject->transform(), 0, 0, 100, 100);
        b = Box("b", canvasObject->transform(), 200, 0, 100, 100);
        a->AddComponent<EventRecorder>()->journal = &journal;
        b->AddComponent<EventRecorder>()->journal = &journal;
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(Events, DownAndUpOnTheSameWidgetIsAClick) {
    auto s = std::make_shared<ScriptedInput>();
    s->Press({50, 50}).Hold(2).Release().Hold(1);
    Play(s);
    // Exit comes last although the pointer never moved: lifting a touch also ends its stay over
    // the widget.
    EXPECT_EQ(journal, (Journal{"a.down", "a.up", "a.click", "a.exit"}));
}

TEST_F(Events, ReleasingElsewhereIsNoClickAndLeavingSendsExit) {
    auto s = std::make_shared<ScriptedInput>();
    s->Press({50, 50}).Drag({250, 50}, 4).Release().Hold(1);
    Play(s);
    // The up event goes to the widget that was pressed, not the one under the finger. Widget b
    // gets no down, only an exit when the touch ends over it.
    EXPECT_EQ(journal, (Journal{"a.down", "a.exit", "a.up", "b.exit"}));
}

TEST_F(Events, ACancelledTouchIsNoClick) {
    auto s = std::make_shared<ScriptedInput>();
    // Losing focus ends the touch without a release: the widget still gets up and exit, so it can
    // reset itself, but no click.
    s->Press({50, 50}).Hold(1).LoseFocus().Hold(1);
    Play(s);
    EXPECT_EQ(journal, (Journal{"a.down", "a.up", "a.exit"}));
}

TEST_F(Events, EventsBubbleFromALabelToItsButton) {
    GameObject* label = Box("label", a->transform(), 10, 10, 50, 20);
    int clicks = 0;
    auto* button = a->AddComponent<Button>();
    button->AddOnClick([&] { ++clicks; });
    auto s = std::make_shared<ScriptedInput>();
    // The point (20, 20) lies inside the label, which has no handlers of its own, so the events
    // have to climb to the parent.
    s->Tap({20, 20}).Hold(1);
    Play(s);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal.front(), "a.down");
    (void)label;
}

TEST_F(Events, ButtonTintsWhilePressedAndIgnoresPressesWhenNotInteractable) {
    int clicks = 0;
    auto* button = a->AddComponent<Button>();
    button->AddOnClick([&] { ++clicks; });
    auto* image = a->GetComponent<Image>();
    auto s = std::make_shared<ScriptedInput>();
    s->Press({50, 50}).Hold(1);
    // The script ends with the finger still down, so the pressed state can be read before the
    // release is queued.
    Play(s);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedColor);
    s->Release().Hold(1);
    Play(s);
    EXPECT_EQ(image->tint(), button->normalColor);
    EXPECT_EQ(clicks, 1);

    a->AddComponent<CanvasGroup>()->interactable = false;
    s->Tap({50, 50}).Hold(1);
    Play(s);
    EXPECT_EQ(clicks, 1);
    button->setInteractable(true);  // refreshes the tint from the group's state
    EXPECT_EQ(image->tint(), button->disabledColor);
}

TEST_F(Events, ATouchBeganOnAWidgetIsNotARaceTouch) {
    struct Frame {
        bool overUI, beganOverUI;
    };
    std::vector<Frame> seen;
    // The first value follows the finger's current position; the second is decided when the touch
    // begins and holds until it ends.
    auto record = [&] { seen.push_back({EventSystem::IsPointerOverUI(), EventSystem::PointerBeganOverUI()}); };
    // Begins on widget a, slides off it onto empty screen: still a UI touch.
    auto s = std::make_shared<ScriptedInput>();
    s->Press({50, 50});
    Input::SetScript(s);
    Step();
    record();
    s->Drag({600, 400}, 3);
    while (!s->finished()) Step();
    record();
    s->Release().Hold(1);
    Step();
    Step();
    record();
    // Begins on empty screen and slides over a widget: a race touch.
    s->Press({600, 400}).Drag({50, 50}, 3);
    while (!s->finished()) Step();
    record();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].overUI && seen[0].beganOverUI);
    EXPECT_TRUE(!seen[1].overUI && seen[1].beganOverUI);
    EXPECT_FALSE(seen[2].beganOverUI);
    EXPECT_TRUE(seen[3].overUI && !seen[3].beganOverUI);
}

TEST_F(Events, AHandlerDestroyingItsWidgetIsSafe) {
    auto* button = a->AddComponent<Button>();
    // Runs in the middle of event dispatch, while the system still has events to deliver for this
    // touch.
    button->AddOnClick([&] { Object::Destroy(a); });
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({50, 50}).Hold(2);
    Play(s);
    // Widget b starts at x = 200, so once a is gone nothing is left at this point.
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}), nullptr);
}

}  // namespace
}  // namespace kr::ui::test
