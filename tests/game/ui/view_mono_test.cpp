// Generic views and presenters: widget binding by name, actions from buttons pressed
// through the event system, show and hide on the stack, presenters made from templates.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/text_files.h"
#include "game/ui/page_file.h"
#include "game/ui/reward_toast.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_motion.h"
#include "game/ui/touch_scripts.h"
#include "game/ui/ui_module.h"
#include "ui_screen_fixture.h"

namespace KVL7 {

// Drives two small test screens and the gallery's own page and layer through the real view stack,
// checking results in widgets, stack identities, the log and the saved page file. A tap travels
// from scripted input through stepped frames to a button, and from there to the presenter's
// Execute, which for the probe page only records the action's name. Both fixtures build the same
// scene; one then hides the gallery page so that the probe is alone on the stack, the other leaves
// it showing. A test's template has to be written before the first Instance call that builds a
// screen from it.
KR_ACTIONS(ProbeAction, btnOk, btnBack)

class ProbePagePresenter;
// A page of the tests' own with its own ShowPanel and a back action.
class ProbePage final : public kr::ViewMono<ProbePagePresenter, ProbeAction> {
    KR_VIEW(KVL7, ProbePage)
public:
    // Counts runs of the ShowPanel without arguments, which lets a test tell a plain show from one
    // that was given data.
    int ownShows = 0;
    // The data values passed to OnEnter and OnLeave, in call order, so a refused show or hide is
    // visible as a missing entry.
    std::vector<int> enters, leaves;
    using ViewMonoBase::ShowPanel;
    void InitPanel() override {
        ViewMono::InitPanel();
        // The screen's identity on the stack. It also goes into the saved page file, where LEVEL
        // is the 5 in "P#5#KVL7.ProbePage#7".
        UGUIIndex = kr::ToIndex(kr::UIViewComponent::LEVEL);
    }
    // Declaring this overload alone would hide the base's ShowPanel(int) from calls made on a
    // ProbePage. The using declaration above keeps both callable, and the tests need both.
    void ShowPanel() override {
        ++ownShows;
        ViewMono::ShowPanel();
    }
    void OnEnter(int data) override {
        enters.push_back(data);
        ViewMono::OnEnter(data);
    }
    void OnLeave(int data) override { leaves.push_back(data); }
};

// Stands in for a real screen's logic: it keeps the received actions in order and does nothing
// else, so a test can compare the complete list.
class ProbePagePresenter final : public kr::ViewPresenterMono<ProbePagePresenter, ProbePage, ProbeAction> {
    KR_PRESENTER(KVL7, ProbePagePresenter)
public:
    std::vector<std::string> actions;
    // Stored by name so that expected lists can be written as plain strings such as "btnOk".
    void Execute(ProbeAction a, kr::Object*) override { actions.emplace_back(kr::ActionSet<ProbeAction>::Name(a)); }
};

KR_ACTIONS(ProbeLayerAction, btnClose)

class ProbeLayerPresenter;
// A layer to lie beneath the gallery's layer. Its show counter reveals whether being uncovered
// runs the screen's own ShowPanel again.
class ProbeLayer final : public kr::ViewMono<ProbeLayerPresenter, ProbeLayerAction> {
    KR_VIEW(KVL7, ProbeLayer)
public:
    int ownShows = 0;
    using ViewMonoBase::ShowPanel;
    void InitPanel() override {
        ViewMono::InitPanel();
        // CONTROL is the 22 that TopIdentities reports between the gallery page's 0 and the
        // gallery layer's 27.
        UGUIIndex = kr::ToIndex(kr::UIViewComponent::CONTROL);
    }
    void ShowPanel() override {
        ++ownShows;
        ViewMono::ShowPanel();
    }
};

// Needs no Execute of its own: the layer's template has no buttons, and the test shows and hides
// it directly.
class ProbeLayerPresenter final : public kr::ViewPresenterMono<ProbeLayerPresenter, ProbeLayer, ProbeLayerAction> {
    KR_PRESENTER(KVL7, ProbeLayerPresenter)
};

}  // namespace KVL7

// Templates name their components as strings, as in "type": "ProbePage", so the classes must be
// registered under those names. The macros stand outside the namespace and take KVL7 as an
// argument.
KR_REGISTER_COMPONENT_IN(KVL7, ProbeLayer);
KR_REGISTER_PRESENTER(KVL7, ProbeLayerPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, ProbePage);
KR_REGISTER_PRESENTER(KVL7, ProbePagePresenter);

namespace kr::test {
namespace {

using namespace KVL7;

// Every widget kind; "Inner/btnOk" repeats a name and "btnNope" is not an action.
const char* kProbeTemplate = R"({
  "name": "ProbePage",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "ProbePage", "panelLevel": "PAGE", "ViewObject": {"ref": ""}}
  ],
  "children": [
    {"name": "btnOk", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [100, 100]},
       {"type": "Image", "raycastTarget": true}, {"type": "Button"}],
     "children": [{"name": "selected", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "btnNope", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [400, 100]},
       {"type": "Image", "raycastTarget": true}, {"type": "Button"}]},
    {"name": "Inner", "active": false, "components": [{"type": "RectTransform"}], "children": [
       {"name": "btnOk", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
       {"name": "txtTitle", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hello"}]}]},
    {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "imgFill", "components": [{"type": "RectTransform", "sizeDelta": [80, 20]}, {"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]},
    {"name": "imgIcon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "inputName", "components": [{"type": "RectTransform"}, {"type": "InputField"}]},
    {"name": "moduleA", "components": [{"type": "RectTransform"}, {"type": "UIModule"}]},
    {"name": "PanelB", "components": [{"type": "RectTransform"}, {"type": "UIPanel"}]},
    {"name": "partC", "components": [{"type": "RectTransform"}, {"type": "UIPart"}]},
    {"name": "touArea", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "TouchScripts"}]}
  ]
})";

class ViewMonoTest : public UiScreenTest {
protected:
    // The template must be on disk before Probe() is first called, and the scene must exist before
    // the stack and the gallery's presenter can be fetched.
    void SetUp() override {
        UiScreenTest::SetUp();
        WriteTemplate("ProbePage", kProbeTemplate);
        BuildScene();
        // Gives the scene its first frames, in which the gallery page comes up; only then is there
        // something to hide below.
        Step(2);
        stack = ViewStack::Instance();
        PageGalleryPresenter::Instance()->HidePanel();  // the probe is tested on an empty stack
    }
    // Asks for the instance anew on each call instead of caching it, so a test may destroy the
    // screen and get a freshly built one from the same call.
    ProbePagePresenter* Probe() { return ProbePagePresenter::Instance(); }
    ViewStack* stack = nullptr;
};

// The capture opens before the first Probe() because "panelname:" is logged while the screen is
// being made. The count is still 1 after the second call, so that call built nothing.
TEST_F(ViewMonoTest, InstanceMakesTheScreenHiddenUnderItsContainer) {
    LogCapture log;
    ProbePagePresenter* p = Probe();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.Contains("panelname:ProbePage"));
    GameObject* screen = p->gameObject();
    EXPECT_EQ(screen->name(), "ProbePage");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(screen->transform()->parent(), stack->PanelParent(PanelLevel::PAGE));
    EXPECT_FALSE(p->IsVisible());
    EXPECT_EQ(Probe(), p);  // the live one is found again
    EXPECT_EQ(log.Count("panelname:"), 1);
}

// Binding goes by the prefix of the object's name and not by its components alone. The dictionary
// sizes below follow from the names in kProbeTemplate.
TEST_F(ViewMonoTest, WidgetsAreBoundByPrefixAndTemplateProblemsReportedOnce) {
    LogCapture log;
    ProbePage* v = Probe()->typedView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mButtonDict.size(), 2u);  // btnOk, btnNope; "Ok" has no prefix
    EXPECT_EQ(v->mTextDict.size(), 1u);    // found under an inactive object too
    // imgFill and imgIcon. The Image components on the buttons and on touArea are left out because
    // those names lack the img prefix.
    EXPECT_EQ(v->mImgDict.size(), 2u);
    EXPECT_EQ(v->mInputDict.size(), 1u);
    EXPECT_EQ(v->mModuleDict.size(), 1u);
    EXPECT_EQ(v->mPanelDict.size(), 1u);
    EXPECT_EQ(v->mPartDict.size(), 1u);
    EXPECT_EQ(v->mTouchDict.size(), 1u);
    // The first btnOk wins: it is the one at the root.
    EXPECT_EQ(v->GetButton("btnOk")->transform()->parent(), v->gameObject()->transform());
    EXPECT_EQ(log.Count("UI template ProbePage: ProbePage/Inner/btnOk: a second button named \"btnOk\" is ignored"), 1);
    // btnNope is still bound and counted above; being no action only earns it a report.
    EXPECT_EQ(log.Count("UI template ProbePage: ProbePage/btnNope: button \"btnNope\" is not an action of the screen"), 1);
    // A second copy of the screen does not report the same problems again.
    Object::DestroyImmediate(v->gameObject());
    // With the old object destroyed at once, this call builds the screen again from the same
    // faulty template. The capture has been open all along, so counts of 1 mean the second build
    // stayed silent.
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(log.Count("is ignored"), 1);
    EXPECT_EQ(log.Count("is not an action"), 1);
}

// In the template btnOk spans 100 to 300 across and btnNope 400 to 600, so a tap at the centre of
// one cannot land on the other.
TEST_F(ViewMonoTest, PressingButtonsThroughTheEventSystemSendsTheirActions) {
    ProbePagePresenter* p = Probe();
    p->ShowPanel();
    Step(2);  // the presenter subscribes before its first frame
    ProbePage* v = p->typedView();
    Tap(v->GetButton("btnOk")->gameObject());
    EXPECT_EQ(p->actions, (std::vector<std::string>{"btnOk"}));
    LogCapture log;
    Tap(v->GetButton("btnNope")->gameObject());  // not an action: nothing sent, the screen goes on
    EXPECT_EQ(p->actions.size(), 1u);
    Tap(v->GetButton("btnOk")->gameObject());
    EXPECT_EQ(p->actions.size(), 2u);
}

TEST_F(ViewMonoTest, APressMotionNamingNoButtonIsReportedOnce) {
    ProbePagePresenter* p = Probe();
    p->ShowPanel();
    Step(2);
    LogCapture log;
    // The text after "press_" is taken as the button's name. "btnGhost" is not bound, so there is
    // nothing to send, and the second identical call adds no second report.
    p->typedView()->OnPlayEnd("press_btnGhost");
    p->typedView()->OnPlayEnd("press_btnGhost");
    EXPECT_EQ(log.Count("press motion names no button \"btnGhost\""), 1);
    p->typedView()->OnPlayEnd("press_btnOk");  // a press motion of a real button acts
    p->typedView()->OnPlayEnd("open_home");    // not a button's motion
    // Four motions ended, but only press_btnOk names a bound button that is also an action, which
    // leaves one entry.
    EXPECT_EQ(p->actions, (std::vector<std::string>{"btnOk"}));
}

TEST_F(ViewMonoTest, AnInactiveTemplateGetsItsPresenterWhenMade) {
    std::string json = kProbeTemplate;
    // The 20 characters replaced are "name": "ProbePage", with quotes, space and comma. find stops
    // at the first match, which is the root object, so the whole screen starts inactive.
    json.replace(json.find("\"name\": \"ProbePage\","), 20, "\"name\": \"ProbePage\", \"active\": false,");
    // Overwrites the template that SetUp wrote. This works because no screen has been built from
    // it yet.
    WriteTemplate("ProbePage", json);
    ProbePagePresenter* p = Probe();
    ASSERT_NE(p, nullptr);
    // The presenter is already attached although the view has not woken. The same count after the
    // show proves that waking does not attach a second one.
    EXPECT_EQ(p->gameObject()->GetComponents<ProbePagePresenter>().size(), 1u);
    EXPECT_EQ(p->gameObject()->transform()->parent(), stack->PanelParent(PanelLevel::PAGE));
    p->ShowPanel();  // the view wakes now and binds its widgets
    Step(2);
    EXPECT_EQ(p->gameObject()->GetComponents<ProbePagePresenter>().size(), 1u);
    Tap(p->typedView()->GetButton("btnOk")->gameObject());
    EXPECT_EQ(p->actions, (std::vector<std::string>{"btnOk"}));
}

// One row: the data given to ShowPanel, then the expected number of own shows and the expected
// OnEnter values.
struct ShowCase {
    const char* name;
    int data;
    int ownShows;
    std::vector<int> enters;
};

TEST_F(ViewMonoTest, ShowPanelWithDataSkipsTheScreensOwnShow) {
    const ShowCase cases[] = {
        {"-1 runs the screen's own ShowPanel", -1, 1, {-1}},
        {"5 shows, pushes and enters with 5 without it", 5, 0, {5}},
    };
    // The rows share one live screen, so its counters are cleared first.
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProbePage* v = Probe()->typedView();
        v->ownShows = 0;
        v->enters.clear();
        Probe()->ShowPanel(c.data);
        EXPECT_EQ(v->ownShows, c.ownShows);
        // OnEnter runs on both paths: -1 gives one own show and enters {-1}, while 5 gives no own
        // show and enters {5}.
        EXPECT_EQ(v->enters, c.enters);
        EXPECT_EQ(v->userData, c.data);
        EXPECT_TRUE(v->IsVisible());
        EXPECT_EQ(stack->TopPage(), v);
        // Needed between rows: a screen that is still visible would refuse the next show.
        Probe()->HidePanel();
        EXPECT_FALSE(stack->HasPage());
    }
}

TEST_F(ViewMonoTest, ShowingAVisibleScreenOrHidingAHiddenOneDoesNothing) {
    ProbePage* v = Probe()->typedView();
    v->ShowPanel(3);
    LogCapture log;
    v->ShowPanel(4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "============ view Already shown ====== : ProbePage"));
    EXPECT_EQ(v->enters, (std::vector<int>{3}));
    // The refused show did not push the screen a second time.
    EXPECT_EQ(stack->entries().size(), 1u);
    v->HidePanel();
    // The second hide finds the screen already hidden, so leaves keeps its single entry.
    v->HidePanel();
    EXPECT_EQ(v->leaves, (std::vector<int>{4}));  // userData was set before the refused show
    EXPECT_FALSE(stack->HasPage());
}

// With StackEnabled off, showing and hiding change visibility only; the stack never records the
// view.
TEST_F(ViewMonoTest, AViewOffTheStackShowsAndHidesWithoutIt) {
    ProbePage* v = Probe()->typedView();
    v->StackEnabled = false;
    v->ShowPanel();
    EXPECT_TRUE(v->IsVisible());
    EXPECT_FALSE(stack->HasPage());
    v->HidePanel();
    EXPECT_FALSE(v->IsVisible());
    // And it saves as an empty line.
    stack->Push(v);
    // The view was pushed by hand, since its own show would not have done so. Its entry is written
    // without any fields, leaving just the line end.
    stack->SaveStack();
    EXPECT_EQ(TextFiles::Read(ViewStack::PAGE_FILE), std::optional<std::string>("\r\n"));
}

// The template has no button called btnBack. The action is sent because ProbeAction lists it, so
// the back key needs no widget.
TEST_F(ViewMonoTest, BackSendsBtnBackWhenTheScreenHasIt) {
    ProbePagePresenter* p = Probe();
    p->ShowPanel();
    Step(2);
    auto s = std::make_shared<ScriptedInput>();
    s->KeyPress(KeyCode::Escape);
    Play(s);
    EXPECT_EQ(p->actions, (std::vector<std::string>{"btnBack"}));
    EXPECT_TRUE(p->IsVisible());  // a page never hides itself on back
}

// One keyed operation, called with the key "x", which no widget in the template has. The getters
// also check that they return null.
struct KeyedCase {
    const char* name;
    std::function<void(ViewMonoBase&)> op;
};

TEST_F(ViewMonoTest, EveryKeyedOperationLogsAMissingKey) {
    ProbePage* v = Probe()->typedView();
    const KeyedCase cases[] = {
        {"GetButton", [](ViewMonoBase& v) { EXPECT_EQ(v.GetButton("x"), nullptr); }},
        {"GetText", [](ViewMonoBase& v) { EXPECT_EQ(v.GetText("x"), nullptr); }},
        {"GetImage", [](ViewMonoBase& v) { EXPECT_EQ(v.GetImage("x"), nullptr); }},
        {"GetInputField", [](ViewMonoBase& v) { EXPECT_EQ(v.GetInputField("x"), nullptr); }},
        {"GetTouch", [](ViewMonoBase& v) { EXPECT_EQ(v.GetTouch("x"), nullptr); }},
        {"GetModule", [](ViewMonoBase& v) { EXPECT_EQ(v.GetModule("x"), nullptr); }},
        {"GetPanel", [](ViewMonoBase& v) { EXPECT_EQ(v.GetPanel("x"), nullptr); }},
        {"GetPart", [](ViewMonoBase& v) { EXPECT_EQ(v.GetPart("x"), nullptr); }},
        {"SetPanelActive", [](ViewMonoBase& v) { v.SetPanelActive("x", true); }},
        {"SetPartActive", [](ViewMonoBase& v) { v.SetPartActive("x", true); }},
        {"SetModuleActive", [](ViewMonoBase& v) { v.SetModuleActive("x", true); }},
        {"SetButtonActive", [](ViewMonoBase& v) { v.SetButtonActive("x", true); }},
        {"SetImageActive", [](ViewMonoBase& v) { v.SetImageActive("x", true); }},
        {"SetTextActive", [](ViewMonoBase& v) { v.SetTextActive("x", true); }},
        {"SetButtonInteractable", [](ViewMonoBase& v) { v.SetButtonInteractable("x", true); }},
        {"SetButtonAlpha", [](ViewMonoBase& v) { v.SetButtonAlpha("x", 0.5f); }},
        {"SetButtonOn", [](ViewMonoBase& v) { v.SetButtonOn("x", true); }},
        {"SetModuleOn", [](ViewMonoBase& v) { v.SetModuleOn("x", true); }},
        {"SetTextColor", [](ViewMonoBase& v) { v.SetTextColor("x", Color::Black()); }},
        {"SetImageColor", [](ViewMonoBase& v) { v.SetImageColor("x", Color::Black()); }},
        {"UpdateText", [](ViewMonoBase& v) { v.UpdateText("x", 5); }},
        {"UpdateImg", [](ViewMonoBase& v) { v.UpdateImg("x", std::string("Atlas/CommonAtlas:icon_gold")); }},
        {"SetImage", [](ViewMonoBase& v) { v.SetImage("x", SpritePtr()); }},
        {"SetImageAmount", [](ViewMonoBase& v) { v.SetImageAmount("x", 0.5f); }},
        {"SetImageWidth", [](ViewMonoBase& v) { v.SetImageWidth("x", 10.0f); }},
        {"SetInputField", [](ViewMonoBase& v) { v.SetInputField("x", "a"); }},
        {"SetTextPosX", [](ViewMonoBase& v) { v.SetTextPosX("x", 1.0f); }},
        {"Rect", [](ViewMonoBase& v) { EXPECT_EQ(v.Rect("x"), nullptr); }},
    };
    for (const KeyedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the count to the one operation under test.
        LogCapture log;
        c.op(*v);
        // The count is exact, so an operation that searches several dictionaries, as Rect does,
        // must still report the missing key just once.
        EXPECT_EQ(log.Count("Don't have key =x"), 1);
    }
}

TEST_F(ViewMonoTest, KeyedOperationsChangeTheirWidgets) {
    ProbePage* v = Probe()->typedView();
    // Numbers become their shortest text: 1.5 gives "1.5" without trailing zeros, and 42 has no
    // decimal point.
    v->UpdateText("txtTitle", 1.5);
    EXPECT_EQ(v->GetText("txtTitle")->text, "1.5");
    v->UpdateText("txtTitle", 42);
    EXPECT_EQ(v->GetText("txtTitle")->text, "42");

    // The part before the colon names the atlas and the part after it the sprite, so the loaded
    // sprite is called icon_gem.
    v->UpdateImg("imgIcon", std::string("Atlas/CommonAtlas:icon_gem"));
    EXPECT_TRUE(v->GetImage("imgIcon")->gameObject()->activeSelf());
    EXPECT_EQ(v->GetImage("imgIcon")->sprite()->name(), "icon_gem");
    {
        LogCapture quiet;
        v->UpdateImg("imgIcon", std::string("Atlas/CommonAtlas:no_such_sprite"));
    }
    EXPECT_FALSE(v->GetImage("imgIcon")->gameObject()->activeSelf());  // no sprite hides it

    v->SetImageAmount("imgIcon", 0.25f);  // not a filled image: unchanged
    EXPECT_FLOAT_EQ(v->GetImage("imgIcon")->fillAmount, 1.0f);
    v->SetImageAmount("imgFill", 0.25f);
    EXPECT_FLOAT_EQ(v->GetImage("imgFill")->fillAmount, 0.25f);
    v->SetImageAmount("imgFill", 0.25f, 0.75f);  // tweens up over 1 second
    v->ShowPanel();
    // 70 frames at 1/60 s are about 1.17 s, enough to carry the one-second tween from 0.25 to its
    // end at 0.75.
    Step(70);
    EXPECT_NEAR(v->GetImage("imgFill")->fillAmount, 0.75f, 1e-3f);

    // A button's "on" state is its child named "selected", which the template starts inactive.
    v->SetButtonOn("btnOk", true);
    EXPECT_TRUE(v->GetButton("btnOk")->transform()->Find("selected")->gameObject()->activeSelf());
    v->SetButtonInteractable("btnOk", false);
    EXPECT_FALSE(v->GetButton("btnOk")->IsInteractable());
    // The alpha is written into the colour of the Image on the button's own object.
    v->SetButtonAlpha("btnOk", 0.3f);
    EXPECT_FLOAT_EQ(v->GetButton("btnOk")->GetComponent<ui::Image>()->color.a, 0.3f);
    v->SetModuleActive("moduleA", false);
    EXPECT_FALSE(v->GetModule("moduleA")->IsVisible());
    v->SetPanelActive("PanelB", false);
    EXPECT_FALSE(v->GetPanel("PanelB")->activeSelf());
    v->SetImageWidth("imgFill", 300.0f);
    // The rect is read only after a layout, which applies the new width. The template's size is 80
    // by 20, so the result is 300 by 20: the height is untouched.
    ui::UiSystem::Get().Layout();
    EXPECT_FLOAT_EQ(v->Rect("imgFill")->rect().w, 300.0f);
    EXPECT_FLOAT_EQ(v->Rect("imgFill")->rect().h, 20.0f);
    v->SetTextPosX("txtTitle", 12.0f);
    EXPECT_FLOAT_EQ(v->Rect("txtTitle")->anchoredPosition.x, 12.0f);
    // Rect looks in touch areas first.
    EXPECT_EQ(v->Rect("touArea"), v->GetTouch("touArea")->GetComponent<ui::RectTransform>());
}

TEST_F(ViewMonoTest, ImagesTakeTexturesOtherImagesAndColours) {
    ProbePage* v = Probe()->typedView();
    TexturePtr tex = Texture::FromImage("shot", Image::Filled(64, 32, 255, 0, 0, 255));
    v->SetImage("imgIcon", tex);
    const SpritePtr& s = v->GetImage("imgIcon")->sprite();
    ASSERT_NE(s, nullptr);
    // A sprite made from a bare texture covers all of it, here 64 by 32, with its pivot at (0, 0).
    EXPECT_EQ(s->rect(), (RectInt{0, 0, 64, 32}));
    EXPECT_EQ(s->pivot(), Vec2(0, 0));
    v->SetImageColor("imgIcon", Color(0.5f, 0.25f, 1.0f, 1.0f));
    // Copies both sprite and colour from the other image, which is why the source gets its colour
    // first.
    v->SetImage("imgFill", v->GetImage("imgIcon"));
    EXPECT_EQ(v->GetImage("imgFill")->sprite(), s);
    EXPECT_EQ(v->GetImage("imgFill")->color, Color(0.5f, 0.25f, 1.0f, 1.0f));
    v->SetTextColor("txtTitle", Color::Black());
    EXPECT_EQ(v->GetText("txtTitle")->color, Color::Black());
    EXPECT_EQ(v->GetPart("partC")->name(), "partC");
    EXPECT_EQ(v->GetPanel("PanelB")->name(), "PanelB");
}

TEST_F(ViewMonoTest, InputFieldsTakeTextAndReportTheEndOfEditing) {
    ProbePage* v = Probe()->typedView();
    std::vector<std::string> ended;
    // Registered before the text is set, so the single entry at the end also shows that setting
    // text from code does not count as an end of editing.
    v->SetInputFieldEndEdit("inputName", [&](const std::string& t) { ended.push_back(t); });
    v->SetInputField("inputName", 1234);
    EXPECT_EQ(v->GetInputField("inputName")->text(), "1234");
    v->ShowPanel();
    Step(2);
    v->GetInputField("inputName")->ActivateInputField();
    Step(1);
    v->GetInputField("inputName")->DeactivateInputField();
    EXPECT_EQ(ended, (std::vector<std::string>{"1234"}));
}

// The gallery: its layer covers and unfolds, the back key closes layers only.
class GalleryFlowTest : public UiScreenTest {
protected:
    // Unlike ViewMonoTest, leaves the gallery page showing, so these tests begin with identity 0
    // on the stack.
    void SetUp() override {
        UiScreenTest::SetUp();
        BuildScene();
        Step(2);
        stack = ViewStack::Instance();
        page = PageGalleryPresenter::Instance();
    }
    // The path is relative to the page's root object. The result of Find is used at once, so the
    // path must name an object that exists in the page.
    GameObject* PageWidget(const char* path) { return page->gameObject()->transform()->Find(path)->gameObject(); }
    ViewStack* stack = nullptr;
    PageGalleryPresenter* page = nullptr;
};

TEST_F(GalleryFlowTest, ButtonsOpenTheLayerAndTheBackKeyClosesIt) {
    Tap(PageWidget("btnLayer"));
    // The tap has already made and shown the layer; this finds that live one.
    LayerGalleryPresenter* layer = LayerGalleryPresenter::Instance();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsVisible());
    // Identities run from the bottom up: 0 is the gallery page, 27 its layer.
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0, 27}));
    EXPECT_EQ(layer->gameObject()->transform()->parent(), stack->PanelParent(PanelLevel::LAYER));

    auto back = std::make_shared<ScriptedInput>();
    back->KeyPress(KeyCode::Escape);
    Play(back);
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0}));
    // Back on a page without btnBack does nothing.
    auto again = std::make_shared<ScriptedInput>();
    again->KeyPress(KeyCode::Escape);
    Play(again);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0}));
}

TEST_F(GalleryFlowTest, ACoveredLayerStaysOnTheStackAndComesBackWithoutItsOwnShow) {
    WriteTemplate("ProbeLayer", R"({"name": "ProbeLayer", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "ProbeLayer", "panelLevel": "LAYER", "ViewObject": {"ref": ""}}]})");
    // Must follow WriteTemplate, because the layer is built from that file here.
    ProbeLayerPresenter* lower = ProbeLayerPresenter::Instance();
    ASSERT_NE(lower, nullptr);
    lower->ShowPanel();
    ProbeLayer* v = lower->typedView();
    EXPECT_EQ(v->ownShows, 1);
    LayerGalleryPresenter* upper = LayerGalleryPresenter::Instance();
    upper->ShowPanel();
    EXPECT_FALSE(lower->IsVisible());  // covered: hidden, still recorded
    // Three screens are recorded though the middle one is hidden, and that record is what lets it
    // return when the upper layer goes.
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0, 22, 27}));
    upper->HidePanel();
    EXPECT_TRUE(lower->IsVisible());
    // Still 1: the layer became visible again without its ShowPanel() being run.
    EXPECT_EQ(v->ownShows, 1);
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0, 22}));
    // Home closes every layer of the page.
    upper->ShowPanel();
    stack->Home(0);
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0}));
    EXPECT_FALSE(lower->IsVisible());
    EXPECT_FALSE(upper->IsVisible());
}

TEST_F(GalleryFlowTest, APressMotionButtonActsWhenItHasRewound) {
    GameObject* button = PageWidget("btnPress");
    auto s = std::make_shared<ScriptedInput>();
    // This script only presses. The release comes from a second script, so the count can be
    // checked while the finger is still down.
    s->Press(CentreOf(button));
    Input::SetScript(s);
    Step(2);
    EXPECT_EQ(page->presses, 0);  // a click alone does nothing: the motion has to rewind
    auto up = std::make_shared<ScriptedInput>();
    up->At(0, {ScriptedInput::Kind::FingerUp, 0, CentreOf(button)});
    Input::SetScript(up);
    // One frame is about 0.017 s, too short for the rewind to finish, so the press must not have
    // acted yet.
    Step(1);
    EXPECT_EQ(page->presses, 0);
    // 20 frames are about 0.33 s; the rewind needs around 8 of them.
    Step(20);  // the rewind takes 0.12 s
    EXPECT_EQ(page->presses, 1);
}

TEST_F(GalleryFlowTest, SavedPagesResumeAsTheUpperEntry) {
    Tap(PageWidget("btnLayer"));
    stack->SaveStack();
    // Each line holds P for a page or L for a layer, then the identity, the qualified view name
    // and the show data, where -1 is a show without data.
    EXPECT_EQ(TextFiles::Read(ViewStack::PAGE_FILE),
              std::optional<std::string>("P#0#KVL7.PageGallery#-1\r\nL#27#KVL7.LayerGallery#-1\r\n"));

    // A fresh scene resumes it.
    SceneManager::LoadScene("UIGallery");
    Step(1);
    ViewStack* next = ViewStack::Instance();
    ASSERT_NE(next, stack);
    // The new scene's starter shows the page on its first frame; clear that and resume.
    Step(1);
    next->Awake();
    // A visible screen refuses to be shown again, so both are hidden before resuming. Awake then
    // empties the stack's record, and what is found afterwards can only come from the file.
    PageGalleryPresenter::Instance()->HidePanel();
    LayerGalleryPresenter::Instance()->HidePanel();
    next->Awake();
    EXPECT_TRUE(next->ResumeStack());
    EXPECT_EQ(next->TopIdentities(), (std::vector<int>{0, 27}));
    // Resuming uses up the file, which is why the next call finds nothing to resume.
    EXPECT_FALSE(TextFiles::Exists(ViewStack::PAGE_FILE));
    EXPECT_FALSE(next->ResumeStack());  // no file: false, stack kept
    EXPECT_EQ(next->TopIdentities(), (std::vector<int>{0, 27}));
}

TEST_F(GalleryFlowTest, TwoEntriesSaveAsTheTopOne) {
    WriteTemplate("ProbePage", kProbeTemplate);
    ProbePagePresenter::Instance()->ShowPanel(7);
    // The probe page opens a second entry above the gallery's. Only the top entry is saved, so the
    // file below has no line for the gallery.
    EXPECT_EQ(stack->entries().size(), 2u);
    stack->SaveStack();
    // 5 is the probe's identity and 7 the data it was shown with.
    EXPECT_EQ(TextFiles::Read(ViewStack::PAGE_FILE), std::optional<std::string>("P#5#KVL7.ProbePage#7\r\n"));
    stack->Awake();
    stack->SaveStack();  // empty stack: no file
    EXPECT_FALSE(TextFiles::Exists(ViewStack::PAGE_FILE));
}

TEST_F(GalleryFlowTest, ResumeSkipsLinesItCannotUse) {
    page->HidePanel();
    stack->Awake();
    TextFiles::Write(ViewStack::PAGE_FILE,
                     "garbage\r\n"
                     "P#0#KVL7.NoSuchPage#-1\r\n"
                     "P#0#KVL7.PageGallery#abc\r\n"
                     "\r\n"
                     "P#0#KVL7.PageGallery#4\r\n"
                     "L#27#LayerGallery#-1\r\n");  // a bare class name is found too
    LogCapture log;
    EXPECT_TRUE(stack->ResumeStack());
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0, 27}));
    // The 4 comes from the fifth line; the third names the same page but was dropped for its data.
    EXPECT_EQ(page->UserData(), 4);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("page.bin line 1"));
    EXPECT_TRUE(log.Contains("page.bin line 2"));
    EXPECT_TRUE(log.Contains("page.bin line 3"));
    // The file is removed even though some of its lines were bad.
    EXPECT_FALSE(TextFiles::Exists(ViewStack::PAGE_FILE));
}

TEST_F(GalleryFlowTest, ResumeIsBoundedWhateverTheFileHolds) {
    page->HidePanel();
    stack->Awake();
    // Old-style line ends, and far more bad lines than anyone wants to read about.
    std::string text;
    // A lone carriage return ends these lines, so the reader must split on it too or it would see
    // a single line.
    for (int i = 0; i < 2000; ++i) text += "garbage\r";
    text += "P#0#KVL7.PageGallery#4\r";
    ASSERT_TRUE(TextFiles::Write(ViewStack::PAGE_FILE, text));
    {
        LogCapture log;
        EXPECT_TRUE(stack->ResumeStack());
        EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0}));
        EXPECT_EQ(page->UserData(), 4);
        // Five bad lines are reported one by one and one summary covers the rest: 2000 - 5 = 1995.
        // The good line after them is still reached and shows the page.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 6);
        EXPECT_TRUE(log.Contains("page.bin line 5:"));
        EXPECT_TRUE(log.Contains("page.bin: 1995 more bad lines skipped"));
    }
    // A file past the size limit is not read at all, and the stack stays as it is.
    std::string huge;
    while (huge.size() <= kMaxPageFileBytes) huge += "L#27#KVL7.LayerGallery#-1\r\n";
    // The text is made of well-formed lines and stops one line past the limit, so its size is the
    // only reason to refuse it.
    ASSERT_TRUE(TextFiles::Write(ViewStack::PAGE_FILE, huge));
    LogCapture log;
    EXPECT_FALSE(stack->ResumeStack());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than"));
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0}));
}

TEST_F(GalleryFlowTest, LoadPageFindsPresentersByViewName) {
    page->HidePanel();
    // The view name is completed with "Presenter", and the namespace may be left out:
    // "PageGallery" finds KVL7.PageGalleryPresenter.
    PresenterBase* p = stack->LoadPage("PageGallery", 3);
    EXPECT_EQ(p, page);
    EXPECT_EQ(page->UserData(), 3);
    EXPECT_TRUE(page->IsVisible());
    // The R toasts' presenters end in "PresenterR": they cannot be opened by view name.
    EXPECT_EQ(stack->LoadPage("ToastCoinsReceivedR", -1), nullptr);
    // typen takes the full class name, with or without the namespace, so it finds the class that
    // LoadPage could not. An unknown name gives null.
    EXPECT_NE(ViewStack::typen("KVL7.ToastCoinsReceivedPresenterR"), nullptr);
    EXPECT_NE(ViewStack::typen("ToastCoinsReceivedPresenterR"), nullptr);
    EXPECT_EQ(ViewStack::typen("KVL7.Nothing"), nullptr);
}

// The namespace and the word "Presenter" are removed and a trailing R is kept, so
// KVL7.ToastCoinsReceivedPresenterR becomes ToastCoinsReceivedR. The last row shows that a name
// without the namespace works too.
TEST(TemplateNames, ComeFromThePresenterClassName) {
    const std::pair<const char*, const char*> cases[] = {
        {"KVL7.PageHomePresenter", "PageHome"},
        {"KVL7.ToastCoinsReceivedPresenterR", "ToastCoinsReceivedR"},
        {"KVL7.LayerPausePresenter", "LayerPause"},
        {"PageHomePresenter", "PageHome"},
    };
    for (auto [qualified, name] : cases) EXPECT_EQ(TemplateNameOf(qualified, "KVL7"), name) << qualified;
}

}  // namespace
}  // namespace kr::test
