// The small widgets: toast queue, counter arithmetic, touch areas, tap-outside blockers and
// hit tests through overlapping widgets, floating numbers, the title bar and the fly-ins.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/translucent_image.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"
#include "game/ui/empty4raycast.h"
#include "game/ui/item_displayer.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/reward_toast.h"
#include "game/ui/touch_script.h"
#include "game/ui/touch_scripts.h"
#include "game/ui/tutorial_gate.h"
#include "game/ui/ui_blocker.h"
#include "game/ui/ui_module.h"
#include "game/ui/ui_templates.h"
#include "game/ui/ui_translucent.h"
#include "game/ui/view_titlebar.h"
#include "game/ui/widget_power.h"
#include "ui_screen_fixture.h"

namespace kr::test {
namespace {

// The comparison adds 1 or 0, so direct children without an ImgToast do not count.
int ToastCount(Transform* container) {
    int n = 0;
    for (Transform* c : container->children()) n += c->gameObject()->GetComponent<ImgToast>() != nullptr;
    return n;
}

// Builds the scene first, since the toast container is asked from the scene's view stack and
// toasts need it to appear.
class ToastTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        BuildScene();
        Step(2);
        toasts = ViewStack::Instance()->PanelParent(PanelLevel::TOAST);
    }
    Transform* toasts = nullptr;
};

// Equal texts are not merged. No frame is stepped between the calls and the checks, so the queue
// must already be emptied, and both toasts created, by the time CreateToast returns.
TEST_F(ToastTest, TwoIdenticalToastsInOneFrameBothShow) {
    ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f);
    ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f);
    EXPECT_EQ(ToastCount(toasts), 2);
    EXPECT_TRUE(ImgToast::mMessages().empty());
    ImgToast* t = toasts->GetChild(0)->gameObject()->GetComponent<ImgToast>();
    EXPECT_EQ(t->txtMsg->text, "Intenet lost! try later again!");
}

TEST_F(ToastTest, AnEmptyMessageIsIgnored) {
    ImgToast::CreateToast("", 1.5f, 0.5f);
    EXPECT_EQ(ToastCount(toasts), 0);
}

// With the time scale at zero the animation has to run on unscaled time. At 60 steps a second, the
// 1.5 second rise takes 90 steps and the 0.5 second fade 30 more.
TEST_F(ToastTest, ToastsRiseFadeAndGoEvenWhileTheGameIsPaused) {
    Time::setTimeScale(0.0f);
    ImgToast::CreateToast("Not enough Powers!", 1.5f, 0.5f);
    ImgToast* t = toasts->GetChild(0)->gameObject()->GetComponent<ImgToast>();
    auto* rt = t->imgMsg->GetComponent<ui::RectTransform>();
    // The image's own starting alpha is remembered because it need not be 1, while the text is
    // compared with 1 further down.
    const float startY = rt->anchoredPosition.y, alpha = t->imgMsg->color.a;
    Step(45);  // half of the rise
    EXPECT_GT(rt->anchoredPosition.y, startY);
    EXPECT_LT(rt->anchoredPosition.y, 300.0f);
    // Exactly equal, as the fade must not start before the rise is over.
    EXPECT_FLOAT_EQ(t->imgMsg->color.a, alpha);
    // That makes 105 steps, or 1.75 seconds: the rise has ended at 300 and the fade is halfway.
    Step(60);  // the rise has ended and the fade is on
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 300.0f);
    EXPECT_LT(t->imgMsg->color.a, alpha);
    EXPECT_LT(t->txtMsg->color.a, 1.0f);
    // At 135 steps, 2.25 seconds have passed, beyond the 2 seconds of rise and fade together.
    Step(30);
    EXPECT_EQ(ToastCount(toasts), 0);
    // The time scale is static state, so it is put back for the tests that run later.
    Time::setTimeScale(1.0f);
}

// Both durations are static, and each CreateToast call that shows a toast here overwrites them. A
// later call therefore changes the values that toasts already on screen share.
TEST_F(ToastTest, TheLatestTimingsAreSharedByEveryToast) {
    ImgToast::CreateToast("a", 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(ImgToast::animTimeMove, 0.2f);
    EXPECT_FLOAT_EQ(ImgToast::animTimeFade, 0.1f);
    // 25 steps are about 0.42 seconds, more than the 0.3 seconds of this toast's rise and fade.
    Step(25);
    EXPECT_EQ(ToastCount(toasts), 0);
    ImgToast::CreateToast("b", 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(ImgToast::animTimeMove, 1.5f);
}

// No scene is built, so there is no container to show in. The message must still leave the queue;
// otherwise it would wait there for a later toast.
TEST(ToastWithoutContainer, NeverShowsAndItsMessageIsGone) {
    Engine::Init({});
    // The queue is static and may hold messages from earlier tests.
    ImgToast::mMessages().clear();
    ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f);
    EXPECT_TRUE(ImgToast::mMessages().empty());
    EXPECT_EQ(GameObject::FindObjectOfType<ImgToast>(true), nullptr);
    Engine::Shutdown();
}

// The counter starts at current and has to reach current plus num by the last of the arrivals.
struct CounterCase {
    const char* name;
    int current, num, items;
    std::vector<int> afterEach;  // the counter after each arrival
};

// The step is num divided by items in whole numbers, and the last arrival sets the exact sum. For
// 105 in 10 items the step is 10, so nine arrivals reach 90 and the tenth gives 105. For 3 in 10
// the step is 0, and the counter stays at 7 until the tenth arrival makes it 10. With no items the
// first arrival already lands on the sum.
TEST(ItemDisplayer, CountsUpInEqualStepsAndEndsExactly) {
    const CounterCase cases[] = {
        {"100 in 10 items", 500, 100, 10, {510, 520, 530, 540, 550, 560, 570, 580, 590, 600}},
        {"not a multiple: the last step makes up the rest", 0, 105, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 105}},
        {"fewer units than items", 7, 3, 10, {7, 7, 7, 7, 7, 7, 7, 7, 7, 10}},
        {"one item", 40, 25, 1, {65}},
        {"no items at all still ends on the sum", 40, 25, 0, {65}},
    };
    Engine::Init({});
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each row, so no arrivals carry over from the row before.
        auto* d = GameObject::Create("Counter")->AddComponent<ItemDisplayer>();
        d->SetItemTotal(c.items);
        d->SetItemQuantity(c.current, c.num);
        // Before the first arrival the counter stands at the old amount, not at the sum.
        EXPECT_EQ(d->_itemQuantity, c.current);
        std::vector<int> seen;
        for (size_t i = 0; i < c.afterEach.size(); ++i) {
            d->AddItem(1);
            seen.push_back(d->_itemQuantity);
        }
        EXPECT_EQ(seen, c.afterEach);
    }
    Engine::Shutdown();
}

// Numbers up to and including 9,000,000 are written out with separators. Above that they are
// divided by 10,000, the remainder is dropped and W is appended: 9000001 becomes 900W and 12345678
// becomes 1,234W.
TEST(ItemDisplayer, ShowsGroupedNumbersAndLargeOnesInTenThousands) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1,000"},         {1234567, "1,234,567"},
        {9000000, "9,000,000"}, {9000001, "900W"}, {12345678, "1,234W"}, {2000000000, "200,000W"},
    };
    // The value is streamed into the failure message because these rows have no name to trace.
    for (auto [v, text] : cases) EXPECT_EQ(ItemDisplayer::FormatCount(v), text) << v;
}

TEST(ItemDisplayer, DisplaysThroughItsText) {
    Engine::Init({});
    GameObject* g = GameObject::Create("txtCount");
    auto* text = g->AddComponent<ui::Text>();
    auto* d = g->AddComponent<ItemDisplayer>();
    d->_itemDisplay = text;
    // The text is written by this call itself; no arrival and no frame is needed.
    d->SetItemQuantity(12345678, 0);
    EXPECT_EQ(text->text, "1,234W");
    Engine::Shutdown();
}

// Sets up a canvas with one touch area from 100 to 300 on both axes, so the press at (200, 200)
// lands in its middle. The area's callbacks feed held and reports, which the tests read after
// driving it with PressAndPoll.
class TouchAreaTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        ui::EnsureRectTransform(canvas);
        area = Box("touArea", canvas->transform(), 100, 100, 200, 200);
        touch = area->AddComponent<TouchScripts>();
        // The first callback runs on each poll while the area is pressed, the second only when the
        // press begins or ends. Five pressed polls and a release thus give held 5 and the reports
        // true, false.
        touch->SignEvent([this](TouchScripts*) { ++held; },
                         [this](TouchScripts*, bool down) { reports.push_back(down); });
    }
    // With anchor and pivot at zero, the box reaches from x to x + w and from y to y + h, measured
    // from its parent's corner, so the tests can work out hits by hand. The image makes it
    // something a hit test can find.
    static GameObject* Box(const char* name, Transform* parent, float x, float y, float w, float h) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<ui::RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        g->AddComponent<ui::Image>();
        return g;
    }
    // Presses for `frames` polled frames, then releases and polls once more.
    void PressAndPoll(int frames) {
        auto s = std::make_shared<ScriptedInput>();
        s->Press({200, 200});
        Input::SetScript(s);
        for (int i = 0; i < frames; ++i) {
            Step();
            // The poll is made by hand after each frame, once per step, which is why held equals
            // the number of pressed frames.
            touch->TestTouch();
            // Sampled on the first pressed frame, since the mark is back at its released scale
            // when this helper returns. Without a mark the value is 0.
            if (i == 0) pressedScale = Mark() ? Mark()->transform()->localScale().x : 0;
        }
        // The release comes from a second script that takes the place of the first; the poll after
        // it is the one that reports false.
        auto up = std::make_shared<ScriptedInput>();
        up->At(0, {ScriptedInput::Kind::FingerUp, 0, {200, 200}});
        Input::SetScript(up);
        Step();
        touch->TestTouch();
    }
    // Looks the child up on every call, so it also sees a mark added after SetUp and gives null
    // while there is none.
    GameObject* Mark() {
        Transform* t = area->transform()->Find("selected");
        return t ? t->gameObject() : nullptr;
    }
    GameObject* canvas = nullptr;
    GameObject* area = nullptr;
    TouchScripts* touch = nullptr;
    int held = 0;
    std::vector<bool> reports;
    float pressedScale = 0;
};

TEST_F(TouchAreaTest, WithoutAMarkPressesAreReportedWithoutScaling) {
    Step();  // Start: no "selected" child
    PressAndPoll(5);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(held, 5);
    EXPECT_FLOAT_EQ(touch->presstime, 0.0f);
}

// Pressed is the scale expected on the first pressed frame; the released scale is 1 in both cases.
struct MarkCase {
    const char* name;
    bool enablePressScale;
    float pressed;
};

TEST_F(TouchAreaTest, TheMarkGrowsWhilePressedUnlessPressScaleIsOff) {
    Box("selected", area->transform(), 0, 0, 10, 10);
    Step();  // Start finds the mark
    ASSERT_TRUE(touch->spriteTarget);
    const MarkCase cases[] = {{"press scale on", true, 1.3f}, {"press scale off", false, 1.0f}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture keeps reports across presses, so they are cleared for each case.
        reports.clear();
        touch->SetEnablePressScale(c.enablePressScale);
        PressAndPoll(3);
        EXPECT_FLOAT_EQ(pressedScale, c.pressed);
        EXPECT_FLOAT_EQ(Mark()->transform()->localScale().x, 1.0f);
        EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    }
    // Switching it off during a press puts the mark back to its released scale.
    touch->SetEnablePressScale(true);
    // Sets the pressed state directly instead of scripting a finger, so no release follows. The
    // scale then has to drop back in SetEnablePressScale itself, without another poll.
    touch->isClick = true;
    touch->TestTouch();
    EXPECT_FLOAT_EQ(Mark()->transform()->localScale().x, 1.3f);
    touch->SetEnablePressScale(false);
    EXPECT_FLOAT_EQ(Mark()->transform()->localScale().x, 1.0f);
}

TEST_F(TouchAreaTest, APressTellsTheTutorialsOnce) {
    int closes = 0;
    // A call that does not come from a touch adds 100, so a total of 1 proves one call with the
    // flag set, although the press lasts four polls.
    TutorialGate::Install({{}, {}, [&](bool fromTouch) { closes += fromTouch ? 1 : 100; }});
    Step();
    PressAndPoll(4);
    EXPECT_EQ(closes, 1);
}

TEST_F(TouchAreaTest, BlockersSeeTapsOnEmptySpaceOnly) {
    // Two overlapping panels, the second on top; a blocker on each and one listed by the other.
    GameObject* back = Box("panelBack", canvas->transform(), 400, 100, 400, 400);
    // The back panel covers 400 to 800 by 100 to 500 and this one 600 to 1000 by 300 to 600. They
    // overlap in 600 to 800 by 300 to 500, where the tap at (700, 400) falls; (450, 150) is on the
    // back panel alone.
    GameObject* front = Box("panelFront", canvas->transform(), 600, 300, 400, 300);
    auto* backBlocker = back->AddComponent<UIBlocker>();
    auto* frontBlocker = front->AddComponent<UIBlocker>();
    // The listing goes one way: the front blocker asks the back one. A tap on the back panel
    // therefore silences the front blocker too, though its own panel was not hit.
    frontBlocker->mBlockers.push_back(backBlocker);
    std::vector<std::string> calls;
    backBlocker->RegisterEvent([&] { calls.push_back("back"); });
    frontBlocker->RegisterEvent([&] { calls.push_back("front"); });
    // A catcher that draws nothing still takes part in hit tests.
    GameObject* catcher = GameObject::Create("catcher", canvas->transform());
    auto* rt = catcher->AddComponent<ui::RectTransform>();
    rt->SetAnchor({0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {1100, 0};
    rt->sizeDelta = {100, 100};
    // This component is what makes the object a hit target, as it has no image. It spans 1100 to
    // 1200 by 0 to 100, around the tap at (1150, 50).
    catcher->AddComponent<Empty4Raycast>();
    Step();

    // Topmost is the object the hit test should find, null for none. It is checked apart from
    // calls, because hitting something that belongs to no blocker still counts as a tap outside.
    struct TapCase {
        const char* name;
        Vec2 at;
        std::vector<std::string> calls;
        const char* topmost;
    };
    const TapCase cases[] = {
        {"empty space reaches the listed blocker, then this one", {50, 650}, {"back", "back", "front"}, nullptr},
        {"where both panels overlap the front one is hit", {700, 400}, {}, "panelFront"},
        {"the back panel alone", {450, 150}, {}, "panelBack"},
        {"the touch area is no blocker", {200, 200}, {"back", "back", "front"}, "touArea"},
        {"the invisible catcher", {1150, 50}, {"back", "back", "front"}, "catcher"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The hit test below is made directly and not by a frame, so the layout is brought up to
        // date first.
        ui::UiSystem::Get().Layout();
        GameObject* top = ui::EventSystem::RaycastTop(c.at);
        // Null on either side becomes an empty string, so finding nothing compares equal to
        // expecting nothing.
        EXPECT_EQ(top ? top->name() : std::string(), c.topmost ? std::string(c.topmost) : std::string());
        auto s = std::make_shared<ScriptedInput>();
        s->Tap(c.at);
        Play(s);
        // Both blockers poll the press in creation order: the back one reports itself, then
        // the front one asks the back one before reporting.
        EXPECT_EQ(calls, c.calls);
    }
}

// The check has to stop when it comes back to a blocker it is already asking; otherwise the two
// would call each other without end. The count of 1 also shows that the step alone, without a
// press, reported nothing.
TEST_F(TouchAreaTest, BlockersThatListEachOtherDoNotLoop) {
    auto* a = Box("a", canvas->transform(), 900, 500, 10, 10)->AddComponent<UIBlocker>();
    auto* b = Box("b", canvas->transform(), 920, 500, 10, 10)->AddComponent<UIBlocker>();
    a->mBlockers.push_back(b);
    b->mBlockers.push_back(a);
    int calls = 0;
    a->RegisterEvent([&] { ++calls; });
    Step();
    EXPECT_TRUE(a->CheckGuiRaycastObjects());
    EXPECT_EQ(calls, 1);
}

// The rise is 100 * (1 - (1 - t)^3): at 0.5 that is 100 * (1 - 0.125) = 87.5. Times beyond 1
// second are held at 100, so the curve does not run on past the top.
TEST(WidgetPower, RisesWithACubicEaseOutThenHolds) {
    EXPECT_FLOAT_EQ(WidgetPower::RiseAt(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(WidgetPower::RiseAt(0.5f), 87.5f);
    EXPECT_FLOAT_EQ(WidgetPower::RiseAt(1.0f), 100.0f);
    EXPECT_FLOAT_EQ(WidgetPower::RiseAt(1.3f), 100.0f);
}

TEST_F(TouchAreaTest, AFloatingNumberShowsTheNegatedPowerAndGoesAfterOneAndAHalfSeconds) {
    GameObject* g = Box("WidgetPower", canvas->transform(), 300, 300, 100, 40);
    auto* text = g->AddComponent<ui::Text>();
    auto* w = g->AddComponent<WidgetPower>();
    w->txtPower = text;
    w->Setup(nullptr, 35);
    Step();
    EXPECT_EQ(text->text, "-35");
    // Taken after the first frame, and used as the base for the height checks that follow.
    const float y0 = w->startPos.y;
    // With the first step this makes 60 frames, or 1 second. The small tolerance allows for the
    // summed frame times falling just short of it.
    Step(59);
    auto* rt = g->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.y - y0, 100.0f, 0.5f);  // the top after 1 second
    Step(20);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y - y0, 100.0f);  // holds
    // A handle turns false when its object is destroyed, whereas the raw pointer g could not be
    // asked any more.
    Handle<GameObject> h(g);
    // 92 frames in all, about 1.53 seconds.
    Step(12);
    EXPECT_FALSE(h);  // gone at 1.5 seconds
}

// Builds the scene and works on its gallery page, whose top part shows the wallet and whose button
// starts a fly-in.
class TitleAndRewardTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        BuildScene();
        Step(2);
        page = KVL7::PageGalleryPresenter::Instance();
    }
    // Reads the label as shown, not the stored amount. The lookups are chained without checks, so
    // the name has to exist under PartTop.
    std::string Wallet(const char* text) {
        return page->gameObject()->transform()->Find(std::string("PartTop/") + text)->gameObject()->GetComponent<ui::Text>()->text;
    }
    KVL7::PageGalleryPresenter* page = nullptr;
};

// Changing the wallet alone leaves the labels as they were; the event makes them read it again.
// 1500 is shortened to 1.5k, while 7 is shown as it is.
TEST_F(TitleAndRewardTest, TheTitleBarRefreshesOnTheWalletEvent) {
    EXPECT_EQ(Wallet("txtCoin"), "0");
    GameSettings::AddCountCoin(1500);
    GameSettings::AddCountDiamond(7);
    EXPECT_EQ(Wallet("txtCoin"), "0");  // nothing polls the wallet
    MVCMsgController::Instance()->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
    EXPECT_EQ(Wallet("txtCoin"), "1.5k");
    EXPECT_EQ(Wallet("txtDiamond"), "7");
    EXPECT_EQ(Wallet("txtPower"), "0");
}

// ShowPanel gets the amount to start from, the amount to add and the end action. The counter
// begins at 200 and ends at 300. The action has not run after 30 frames, has run by 150, and does
// not run again in the next 60.
TEST_F(TitleAndRewardTest, AFlyInRunsItsEndActionOnceWhenTheLastItemArrives) {
    auto* toast = KVL7::ToastCoinsReceivedPresenter::Instance();
    ASSERT_NE(toast, nullptr);
    int ends = 0;
    toast->ShowPanel(200, 100, [&] { ++ends; });
    auto* view = toast->typedView();
    EXPECT_EQ(view->UGUIIndex, 30);
    // Showing the toast also makes its identity the stack's current pop.
    EXPECT_EQ(ViewStack::Instance()->currentPop(), 30);
    EXPECT_EQ(view->counter()->_itemQuantity, 200);
    Step(30);
    EXPECT_EQ(ends, 0);
    Step(120);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view->counter()->_itemQuantity, 300);
    EXPECT_EQ(GameSettings::CountCoin(), 0);  // the toast never pays by itself
    Step(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(TitleAndRewardTest, ShowingAgainReplacesTheEndAction) {
    auto* toast = KVL7::ToastDiamondReceivedPresenter::Instance();
    int first = 0, second = 0;
    toast->ShowPanel(0, 5, [&] { ++first; });
    Step(10);
    // The first fly-in is still running here. Its end action is dropped rather than run early, and
    // the counter starts over from the new amounts, ending at 5 + 20 = 25.
    toast->ShowPanel(5, 20, [&] { ++second; });
    EXPECT_TRUE(toast->IsVisible());
    Step(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(toast->typedView()->counter()->_itemQuantity, 25);
    EXPECT_EQ(toast->typedView()->UGUIIndex, 31);
}

TEST_F(TitleAndRewardTest, AnEmptyEndActionPlaysAndCreditsNothing) {
    auto* toast = KVL7::ToastCoinsReceivedPresenterR::Instance();
    // An empty function must be checked before the call, because calling an empty std::function
    // throws. The counter still runs to 10 + 50 = 60.
    toast->ShowPanel(10, 50, {});
    Step(200);
    EXPECT_EQ(toast->typedView()->counter()->_itemQuantity, 60);
    EXPECT_EQ(GameSettings::CountCoin(), 0);
}

// The coins are credited by the button's end action and not at the tap, so the wallet stays at 0
// until the last item arrives.
TEST_F(TitleAndRewardTest, TheGalleryCoinButtonPaysAtTheEndOfTheFlyIn) {
    Tap(page->gameObject()->transform()->Find("btnCoins")->gameObject());
    EXPECT_EQ(GameSettings::CountCoin(), 0);
    Step(120);
    EXPECT_EQ(GameSettings::CountCoin(), KVL7::PageGalleryPresenter::COIN_REWARD);
    // As the labels do not poll, this also shows that the wallet event was sent along with the
    // payment.
    EXPECT_EQ(Wallet("txtCoin"), "100");
    EXPECT_TRUE(KVL7::ToastCoinsReceivedPresenter::Instance()->IsVisible());  // the final count stays a moment
    Step(100);
    EXPECT_FALSE(KVL7::ToastCoinsReceivedPresenter::Instance()->IsVisible());
    EXPECT_EQ(GameSettings::CountCoin(), KVL7::PageGalleryPresenter::COIN_REWARD);  // paid once
}

}  // namespace
}  // namespace kr::test

namespace kr::test {
namespace {

class TemplateTest : public UiScreenTest {};

// Whether every component a template names is one this program has; templates using those
// of the modules above (their screens, the tutorial steps) are loaded by the screens' tests.
bool TypesKnown(const nlohmann::json& node) {
    // A file that fails to parse arrives here as a discarded value, which is no object. It counts
    // as known, so the test goes on to load it and reports the failure instead of skipping the
    // file.
    if (!node.is_object()) return true;
    if (node.contains("components") && node["components"].is_array())
        for (const auto& c : node["components"])
            if (c.contains("type") && c["type"].is_string() && !ComponentRegistry::Has(c["type"].get<std::string>()))
                return false;
    // The children are searched to full depth, so one unknown component anywhere below rules the
    // whole template out.
    if (node.contains("children") && node["children"].is_array())
        for (const auto& child : node["children"])
            if (!TypesKnown(child)) return false;
    return true;
}

bool TypesKnown(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The last argument turns exceptions off; bad JSON then gives a discarded value instead of
    // ending the test.
    return TypesKnown(nlohmann::json::parse(in, nullptr, false));
}

// Every template the game ships loads without a single error line, and every screen made
// from one binds without reporting a template problem.
TEST_F(TemplateTest, EveryShippedTemplateLoadsCleanly) {
    BuildScene();
    Step(2);
    // Starts after the scene is up, so the errors counted at the end are those of loading
    // templates, creating the screens and showing the toast.
    LogCapture log;
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(templates / "UI")) {
        if (entry.path().extension() != ".json") continue;
        // The name is the path below the UI folder without its extension, so a file in a subfolder
        // keeps that folder in its name.
        std::string name = std::filesystem::relative(entry.path(), templates / "UI").replace_extension().string();
        SCOPED_TRACE(name);
        if (!TypesKnown(entry.path())) continue;
        EXPECT_NE(UiTemplates::Load(name), nullptr);
        ++loaded;
    }
    // Guards against a pass that checked nothing, as would happen if the folder were empty or the
    // templates were all skipped.
    EXPECT_GE(loaded, 9);
    for (const char* presenter : {"KVL7.PageGalleryPresenter", "KVL7.LayerGalleryPresenter", "KVL7.ToastCoinsReceivedPresenter",
                                  "KVL7.ToastCoinsReceivedPresenterR", "KVL7.ToastDiamondReceivedPresenter",
                                  "KVL7.ToastDiamondReceivedPresenterR"}) {
        SCOPED_TRACE(presenter);
        const PresenterClass* cls = ViewStack::typen(presenter);
        // An assertion that ends the test, since cls is dereferenced on the next line.
        ASSERT_NE(cls, nullptr);
        EXPECT_NE(cls->instance(), nullptr);
    }
    ImgToast::CreateToast("check", 1.5f, 0.5f);
    Step(2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    // The count alone does not say what went wrong, so each error line is added as a failure with
    // its text.
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
}

TEST_F(TemplateTest, TranslucentPanelsFollowTheBlurSourceEvent) {
    BuildScene();
    GameObject* panel = GameObject::Create("panelBlur");
    GameObject* child = GameObject::Create("imgBlur", panel->transform());
    auto* image = child->AddComponent<ui::TranslucentImage>();
    child->SetActive(false);  // collected even while off
    // Added after the child, because the images are collected by this call: the size is checked
    // with no frame in between.
    auto* translucent = panel->AddComponent<UITranslucent>();
    ASSERT_EQ(translucent->mBlueImage.size(), 1u);
    Camera* cam = GameObject::Find("Main Camera")->GetComponent<Camera>();
    // The payload is a std::any holding a Camera pointer. A std::any gives its value back only as
    // the exact type stored, so sender and receiver must agree on Camera*.
    MVCMsgController::Instance()->SendEvent(EventID::UI_BLUE_CAMERA_CHANGE, std::any(cam));
    EXPECT_EQ(image->source.get(), cam);
    MVCMsgController::Instance()->SendEvent(EventID::UI_BLUE_CAMERA_CHANGE, std::any());  // no source: kept
    EXPECT_EQ(image->source.get(), cam);
}

}  // namespace
}  // namespace kr::test

namespace kr::test {
namespace {

TEST_F(TouchAreaTest, AHoldDetectorCountsHeldTimeUntilReleaseOrExit) {
    GameObject* g = Box("touHold", canvas->transform(), 700, 100, 100, 100);
    auto* hold = g->AddComponent<TouchScript>();
    int calls = 0;
    hold->InitTouchScript([&](TouchScript*) { ++calls; });
    auto s = std::make_shared<ScriptedInput>();
    s->Press({750, 150});
    Input::SetScript(s);
    for (int i = 0; i < 6; ++i) {
        Step();
        // The detector is polled by hand once per frame, so six frames give six calls and 6/60 =
        // 0.1 seconds of held time.
        hold->OnUpdate();
    }
    EXPECT_TRUE(hold->isDownAndEnter);
    EXPECT_EQ(calls, 6);
    EXPECT_NEAR(hold->InputTime(), 6.0f / 60.0f, 1e-4f);
    // Sliding off the element ends the hold.
    auto off = std::make_shared<ScriptedInput>();
    // The finger moves from inside the box, 700 to 800 by 100 to 200, to a point outside it
    // without being lifted. Leaving is enough: the time returns to 0 and the poll makes no seventh
    // call.
    off->At(0, {ScriptedInput::Kind::FingerMove, 0, {300, 600}});
    Input::SetScript(off);
    Step();
    hold->OnUpdate();
    EXPECT_FALSE(hold->isDownAndEnter);
    EXPECT_FLOAT_EQ(hold->InputTime(), 0.0f);
    EXPECT_EQ(calls, 6);
}

}  // namespace
}  // namespace kr::test

namespace kr::test {
namespace {

TEST_F(TouchAreaTest, SetActiveTakesTheMarkAlongAndZeroesTheHeldTime) {
    GameObject* mark = Box("selected", area->transform(), 0, 0, 10, 10);
    Step();
    // Set by hand so that a reset can be told from a call that changed nothing.
    touch->presstime = 2.0f;
    touch->SetActive(true);  // already on: nothing changes
    EXPECT_FLOAT_EQ(touch->presstime, 2.0f);
    touch->SetActive(false);
    EXPECT_FALSE(area->activeSelf());
    // Checks the mark's own flag, which hiding the parent alone would leave on.
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FLOAT_EQ(touch->presstime, 0.0f);
    touch->Show();
    EXPECT_TRUE(area->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
}

// Select looks for a child called "selected" under the module first and falls back to the one
// under its parent. moduleItem has none, so the mark of moduleList is switched; moduleOther has
// its own.
TEST_F(TouchAreaTest, AModuleSelectsItsOwnMarkElseItsParentsOne) {
    GameObject* parent = Box("moduleList", canvas->transform(), 0, 0, 10, 10);
    GameObject* parentMark = Box("selected", parent->transform(), 0, 0, 10, 10);
    GameObject* item = Box("moduleItem", parent->transform(), 0, 0, 10, 10);
    auto* module = item->AddComponent<UIModule>();
    module->Select(false);
    EXPECT_FALSE(parentMark->activeSelf());  // no mark of its own: the parent's
    GameObject* other = Box("moduleOther", canvas->transform(), 0, 0, 10, 10);
    GameObject* ownMark = Box("selected", other->transform(), 0, 0, 10, 10);
    // Starts switched off, so that Select(true) has a change to make.
    ownMark->SetActive(false);
    other->AddComponent<UIModule>()->Select(true);
    EXPECT_TRUE(ownMark->activeSelf());
    EXPECT_TRUE(module->IsVisible());
    module->SetActive(false);
    EXPECT_FALSE(module->IsVisible());
}

}  // namespace
}  // namespace kr::test
