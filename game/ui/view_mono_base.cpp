/*
 * Binds the widgets under a screen's root to maps keyed by object name, and shows and hides that
 * screen. BindWidgets fills the maps, and the keyed getters and setters read them, so a key counts
 * as missing until it has run. A press reaches HandButton either from a button's click or, through
 * OnPlayEnd, from the end of a press motion. ShowSteps and HideSteps do the work behind the
 * ShowPanel and HidePanel overloads: they switch the object, tell the view stack, then run OnEnter
 * or OnLeave with userData.
 */
#include "game/ui/view_mono_base.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/text.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_motion.h"
#include "game/ui/template_report.h"
#include "game/ui/touch_scripts.h"
#include "game/ui/ui_module.h"
#include "game/ui/view_stack.h"

namespace kr {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Every object of the subtree, inactive ones included, depth-first, root first.
void Collect(GameObject* g, std::vector<GameObject*>& out) {
    // A parent is added before its children; this order decides which of two widgets with the same
    // name is kept.
    out.push_back(g);
    for (Transform* c : g->transform()->children()) Collect(c->gameObject(), out);
}

// An unknown key and a handle whose object is gone both give null, so callers treat them alike.
template <typename Map>
auto Lookup(const Map& map, const std::string& key) -> decltype(map.begin()->second.get()) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

GameObject* ViewMonoBase::viewObject() const {
    GameObject* g = ViewObject.get();
    return g ? g : gameObject();
}

std::string ViewMonoBase::templateName() const {
    // Screens made from a template carry its name (Instance names them so).
    return gameObject() ? gameObject()->name() : std::string("?");
}

// The widget maps are not visited, because BindWidgets fills them from the subtree.
void ViewMonoBase::VisitFields(FieldVisitor& f) {
    AbstractViewUGUI::VisitFields(f);
    f.Field("ViewObject", ViewObject);
}

// emplace leaves an existing entry alone, so the first widget in Collect's order keeps the name. A
// later one is reported and stays out of the map; the false result tells BindWidgets not to wire
// its click.
template <typename Map>
bool ViewMonoBase::Store(Map& map, const std::string& name, typename Map::mapped_type value, GameObject* g,
                         const char* kind) {
    if (!map.emplace(name, value).second) {
        TemplateReport::Problem(templateName(), TemplateReport::PathOf(g, viewObject()),
                                fmt::format("a second {} named \"{}\" is ignored", kind, name));
        return false;
    }
    return true;
}

void ViewMonoBase::BindWidgets() {
    std::vector<GameObject*> all;
    Collect(viewObject(), all);
    // Press motions of buttons: the button acts when its motion has rewound.
    for (GameObject* g : all) {
        if (g->name().find("btn") == std::string::npos) continue;
        for (ui::UIPressMotion* m : g->GetComponents<ui::UIPressMotion>()) {
            // The motion keeps this listener and may outlive the view, so it holds a Handle and
            // checks it on each call.
            Handle<ViewMonoBase> self(this);
            m->AddRewindEndListener([self](const std::string& motion) {
                if (ViewMonoBase* v = self.get()) v->OnPlayEnd(motion);
            });
        }
    }
    for (GameObject* g : all) {
        const std::string& name = g->name();
        if (auto* b = g->GetComponent<ui::Button>(); b && StartsWith(name, "btn")) {
            // Store runs first, so a duplicate button gets no click handler. A button with a press
            // motion gets none either: it acts through OnPlayEnd, and wiring both could send the
            // action twice, since TakePress drops repeats only within one frame.
            if (Store(mButtonDict, name, b, g, "button") && !g->GetComponent<ui::UIPressMotion>()) {
                Handle<ViewMonoBase> self(this);
                Handle<GameObject> obj(g);
                b->AddOnClick([self, obj] {
                    if (ViewMonoBase* v = self.get()) v->HandButton(obj.get());
                });
            }
        }
    }
    for (GameObject* g : all) {
        const std::string& name = g->name();
        if (auto* t = g->GetComponent<ui::Text>(); t && StartsWith(name, "txt")) Store(mTextDict, name, t, g, "text");
        if (auto* i = g->GetComponent<ui::Image>(); i && StartsWith(name, "img")) Store(mImgDict, name, i, g, "image");
        if (auto* f = g->GetComponent<ui::InputField>(); f && StartsWith(name, "input"))
            Store(mInputDict, name, f, g, "input field");
    }
    for (GameObject* g : all) {
        const std::string& name = g->name();
        // Both spellings are accepted, but the key is the object's exact name: "ModuleShop" is not
        // found as "moduleShop". The same holds for panels and parts below.
        if (auto* m = g->GetComponent<UIModule>(); m && (StartsWith(name, "module") || StartsWith(name, "Module")))
            Store(mModuleDict, name, m, g, "module");
    }
    for (GameObject* g : all) {
        const std::string& name = g->name();
        if (auto* p = g->GetComponent<UIPanel>(); p && (StartsWith(name, "panel") || StartsWith(name, "Panel")))
            Store(mPanelDict, name, p, g, "panel");
    }
    for (GameObject* g : all) {
        const std::string& name = g->name();
        if (auto* p = g->GetComponent<UIPart>(); p && (StartsWith(name, "part") || StartsWith(name, "Part")))
            Store(mPartDict, name, p, g, "part");
    }
    for (GameObject* g : all) {
        if (auto* t = g->GetComponent<TouchScripts>(); t && StartsWith(g->name(), "tou"))
            Store(mTouchDict, g->name(), t, g, "touch area");
    }
}

// ViewMono calls this at set-up and again when a pressed button's name is not an action. Buttons
// that are gone by then are skipped.
void ViewMonoBase::CheckButtonNames(const std::function<bool(const std::string&)>& isAction) {
    for (const auto& [name, button] : mButtonDict)
        if (!isAction(name))
            if (ui::Button* b = button.get())
                TemplateReport::Problem(templateName(), TemplateReport::PathOf(b->gameObject(), viewObject()),
                                        fmt::format("button \"{}\" is not an action of the screen", name));
}

// The button's name is the text between the first and second underscore, or up to the end if there
// is only one. For "scale_btnStart_big", first is 5 and second is 14, so substr(6, 8) gives
// "btnStart". A button driven by a press motion therefore can't have an underscore in its name.
// Motions without "_btn" belong to no button and are ignored.
void ViewMonoBase::OnPlayEnd(const std::string& motion) {
    if (motion.empty() || motion.find("_btn") == std::string::npos) return;
    size_t first = motion.find('_');
    size_t second = motion.find('_', first + 1);
    std::string button = motion.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    ui::Button* b = Lookup(mButtonDict, button);
    if (!b) {
        TemplateReport::Problem(templateName(), motion, fmt::format("press motion names no button \"{}\"", button));
        return;
    }
    HandButton(b->gameObject());
}

// try_emplace inserts the frame only for a name not pressed before. A first press in frame 120
// stores 120 and is taken, a second in frame 120 finds the same number and is refused, and one in
// frame 121 overwrites it and is taken. The record is kept by name, not by object.
bool ViewMonoBase::TakePress(const GameObject* button) {
    const int frame = Time::frameCount();
    auto [it, first] = mPressFrame.try_emplace(button->name(), frame);
    if (!first && it->second == frame) return false;
    it->second = frame;
    return true;
}

void ViewMonoBase::Missing(const std::string& key) const { Log::Error("Don't have key ={}", key); }

// Declares "found" in the calling function, so it fits once per function. It logs a missing key
// but does not return: the code after it must test found before using it.
#define KR_LOOKUP_OR_MISSING(map, key)  \
    auto* found = Lookup(map, key);     \
    if (!found) {                       \
        Missing(key);                   \
    }

// Like the getters below, returns null after logging when the key is missing, so callers must test
// the result.
ui::Button* ViewMonoBase::GetButton(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mButtonDict, key)
    return found;
}
ui::Text* ViewMonoBase::GetText(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mTextDict, key)
    return found;
}
ui::Image* ViewMonoBase::GetImage(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    return found;
}
ui::InputField* ViewMonoBase::GetInputField(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mInputDict, key)
    return found;
}
TouchScripts* ViewMonoBase::GetTouch(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mTouchDict, key)
    return found;
}
UIModule* ViewMonoBase::GetModule(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mModuleDict, key)
    return found;
}
// Gives the object, not the UIPanel component; GetPart does the same, while GetModule returns the
// component.
GameObject* ViewMonoBase::GetPanel(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mPanelDict, key)
    return found ? found->gameObject() : nullptr;
}
GameObject* ViewMonoBase::GetPart(const std::string& key) const {
    KR_LOOKUP_OR_MISSING(mPartDict, key)
    return found ? found->gameObject() : nullptr;
}

void ViewMonoBase::SetPanelActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mPanelDict, key)
    if (found) found->SetActive(flag);
}
void ViewMonoBase::SetPartActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mPartDict, key)
    if (found) found->SetActive(flag);
}
void ViewMonoBase::SetModuleActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mModuleDict, key)
    if (found) found->SetActive(flag);
}

namespace {
// A widget that is also a module turns on and off as the module does.
void SetWidgetActive(Component* widget, bool flag) {
    if (auto* m = widget->GetComponent<UIModule>())
        m->SetActive(flag);
    else
        widget->gameObject()->SetActive(flag);
}

// Without a child named "selected" nothing changes. Unlike UIModule::Select, this does not go on
// to try the parent.
void SetSelectedChild(Component* widget, bool on) {
    if (Transform* mark = widget->transform()->Find("selected")) mark->gameObject()->SetActive(on);
}
}  // namespace

void ViewMonoBase::SetButtonActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mButtonDict, key)
    if (found) SetWidgetActive(found, flag);
}
void ViewMonoBase::SetImageActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (found) SetWidgetActive(found, flag);
}
void ViewMonoBase::SetTextActive(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mTextDict, key)
    if (found) SetWidgetActive(found, flag);
}
void ViewMonoBase::SetButtonInteractable(const std::string& key, bool flag) {
    KR_LOOKUP_OR_MISSING(mButtonDict, key)
    if (found) found->setInteractable(flag);
}
void ViewMonoBase::SetButtonAlpha(const std::string& key, float alpha) {
    KR_LOOKUP_OR_MISSING(mButtonDict, key)
    if (!found) return;
    for (ui::Graphic* g : found->gameObject()->GetComponents<ui::Graphic>()) g->SetAlpha(alpha);
    // Passing false leaves out inactive objects, so a graphic hidden now keeps its old alpha when
    // it is shown later.
    for (Transform* c : found->transform()->children())
        for (ui::Graphic* g : c->gameObject()->GetComponentsInChildren<ui::Graphic>(false)) g->SetAlpha(alpha);
}
void ViewMonoBase::SetButtonOn(const std::string& key, bool on) {
    KR_LOOKUP_OR_MISSING(mButtonDict, key)
    if (found) SetSelectedChild(found, on);
}
void ViewMonoBase::SetModuleOn(const std::string& key, bool on) {
    KR_LOOKUP_OR_MISSING(mModuleDict, key)
    if (found) SetSelectedChild(found, on);
}
void ViewMonoBase::SetTextColor(const std::string& key, const Color& color) {
    KR_LOOKUP_OR_MISSING(mTextDict, key)
    if (found) found->color = color;
}
void ViewMonoBase::SetImageColor(const std::string& key, const Color& color) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (found) found->color = color;
}

void ViewMonoBase::UpdateText(const std::string& key, const std::string& value) {
    KR_LOOKUP_OR_MISSING(mTextDict, key)
    if (found) found->text = value;
}

void ViewMonoBase::UpdateImg(const std::string& key, const SpritePtr& sprite) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (!found) return;
    // Hiding keeps the old sprite in place. The SetImage overloads, by contrast, never change
    // whether the image is active.
    if (!sprite) {
        SetImageActive(key, false);
        return;
    }
    SetImageActive(key, true);
    found->setSprite(sprite);
}

void ViewMonoBase::UpdateImg(const std::string& key, const std::string& spriteRef) {
    // The key is checked before the reference is resolved, so no sprite is looked up for an image
    // that does not exist. A reference that resolves to null hides the image, just as an empty one
    // does.
    if (!Lookup(mImgDict, key)) {
        Missing(key);
        return;
    }
    UpdateImg(key, spriteRef.empty() ? SpritePtr() : ui::SpriteLibrary::Resolve(spriteRef));
}

void ViewMonoBase::SetImage(const std::string& key, const SpritePtr& sprite) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (found) found->setSprite(sprite);
}

void ViewMonoBase::SetImage(const std::string& key, const TexturePtr& texture) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (!found) return;
    if (!texture) {
        found->setSprite(nullptr);
        return;
    }
    // Each call builds a new Sprite, so avoid calling this every frame with the same texture. A
    // 256 x 128 texture gets the rectangle {0, 0, 256, 128}.
    found->setSprite(std::make_shared<Sprite>(texture->name(), texture, RectInt{0, 0, texture->width(), texture->height()},
                                              SpriteBorder{}, Vec2{0, 0}));
}

void ViewMonoBase::SetImage(const std::string& key, const ui::Image* other) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (!found || !other) return;
    found->setSprite(other->sprite());
    found->color = other->color;
}

void ViewMonoBase::SetImageAmount(const std::string& key, float amount) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (found && found->type == ui::ImageType::Filled) found->setFillAmount(amount);
}

void ViewMonoBase::SetImageAmount(const std::string& key, float amount, float end) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (!found || found->type != ui::ImageType::Filled) return;
    // The tween needs this starting value. From 0.25 to 0.75 it runs 0.5 x 2 = 1 second, and from
    // 0.75 to 0.25 also 1 second; without abs the second duration would be -1.
    found->setFillAmount(amount);
    // A fill that goes down takes as long as the same distance up.
    ui::Tween::Fill(found, end, std::abs(end - amount) * 2.0f);
}

void ViewMonoBase::SetImageWidth(const std::string& key, float width) {
    KR_LOOKUP_OR_MISSING(mImgDict, key)
    if (!found) return;
    ui::RectTransform* rt = ui::EnsureRectTransform(found->gameObject());
    // SetSize takes both dimensions, so the present height is passed back unchanged. Before the
    // first layout there is no laid-out rectangle to read, and sizeDelta.y is used.
    float height = rt->laidOut() ? rt->rect().h : rt->sizeDelta.y;
    rt->SetSize({width, height});
}

void ViewMonoBase::SetInputField(const std::string& key, const std::string& value) {
    KR_LOOKUP_OR_MISSING(mInputDict, key)
    if (found) found->SetText(value);
}

void ViewMonoBase::SetInputFieldEndEdit(const std::string& key, std::function<void(const std::string&)> handler) {
    // An empty handler is dropped here, because calling an empty std::function would throw.
    KR_LOOKUP_OR_MISSING(mInputDict, key)
    if (found && handler) found->AddOnEndEdit(std::move(handler));
}

void ViewMonoBase::SetTextPosX(const std::string& key, float x) {
    KR_LOOKUP_OR_MISSING(mTextDict, key)
    if (found) ui::EnsureRectTransform(found->gameObject())->anchoredPosition.x = x;
}

// BindWidgets gives each map its own name prefixes, so a key it stored is in one map only and the
// search order does not affect the result. Null can also mean that the element was found but has
// no RectTransform; that case logs nothing.
ui::RectTransform* ViewMonoBase::Rect(const std::string& key) const {
    Component* c = nullptr;
    if (!c) c = Lookup(mTouchDict, key);
    if (!c) c = Lookup(mButtonDict, key);
    if (!c) c = Lookup(mTextDict, key);
    if (!c) c = Lookup(mImgDict, key);
    if (!c) c = Lookup(mInputDict, key);
    if (!c) c = Lookup(mModuleDict, key);
    if (!c) c = Lookup(mPanelDict, key);
    if (!c) c = Lookup(mPartDict, key);
    if (!c) {
        Missing(key);
        return nullptr;
    }
    return c->GetComponent<ui::RectTransform>();
}

#undef KR_LOOKUP_OR_MISSING

bool ViewMonoBase::IsVisible() const {
    GameObject* g = viewObject();
    return g && g->activeSelf();
}

// The check for a screen already shown comes first, so a repeated call neither pushes it twice nor
// runs OnEnter again. The object is active before the stack and OnEnter see the screen.
void ViewMonoBase::ShowSteps(bool push) {
    GameObject* g = viewObject();
    if (!g) return;
    if (g->activeSelf()) {
        Log::Error("============ view Already shown ====== : {}", g->name());
        return;
    }
    g->SetActive(true);
    if (push && StackEnabled)
        if (ViewStack* stack = ViewStack::Instance()) stack->Push(this);
    OnEnter(userData);
}

// Hiding a hidden screen returns silently, so there is no second Pop or OnLeave. The object is
// already off when the stack is told, so IsVisible is false during Pop.
void ViewMonoBase::HideSteps(bool pop) {
    GameObject* g = viewObject();
    if (!g || !g->activeSelf()) return;
    g->SetActive(false);
    if (pop && StackEnabled)
        if (ViewStack* stack = ViewStack::Instance()) stack->Pop(this);
    OnLeave(userData);
}

void ViewMonoBase::ShowPanel() { ShowSteps(true); }

// The data is stored before showing because ShowSteps passes userData to OnEnter. It stays set:
// after ShowPanel(7) and HidePanel(), a plain ShowPanel() enters with 7 again unless something
// else changed it.
void ViewMonoBase::ShowPanel(int data) {
    userData = data;
    if (data == -1)
        ShowPanel();
    else
        ShowSteps(true);
}

// The argument's type picks the overload: ShowPanel(true) decides about the stack, while
// ShowPanel(1) passes data.
void ViewMonoBase::ShowPanel(bool stack) { ShowSteps(stack); }
void ViewMonoBase::HidePanel(bool stack) { HideSteps(stack); }
void ViewMonoBase::HidePanel() { HideSteps(true); }

// The screen's own btnBack action goes first. Home is the fallback when the screen has no such
// action or nobody listens.
void ViewMonoBase::OnBack() {
    AbstractViewUGUI::OnBack();
    if (!SendBackAction()) Home();
}

// Only a layer closes itself; on other levels this does nothing.
void ViewMonoBase::Home() {
    if (panelLevel == PanelLevel::LAYER) HidePanel();
}

// A layer is hidden without a pop, so its stack entry remains and Unfold can bring it back. Other
// levels stay active and only get OnLeave, which a layer receives through HideSteps.
void ViewMonoBase::Covered() {
    if (panelLevel == PanelLevel::LAYER)
        HidePanel(false);
    else
        OnLeave(userData);
}

// Mirrors Covered: the layer is shown without a push, since Covered did not pop it and a push
// would enter it again. The other levels were never switched off, so only OnEnter runs.
void ViewMonoBase::Unfold() {
    if (panelLevel == PanelLevel::LAYER)
        ShowPanel(false);
    else
        OnEnter(userData);
}

// From here on keyed access finds nothing and reports each key as missing. ViewMono's override
// clears its listeners before calling this.
void ViewMonoBase::OnDestroy() {
    mTouchDict.clear();
    mButtonDict.clear();
    mTextDict.clear();
    mImgDict.clear();
    mInputDict.clear();
    mModuleDict.clear();
    mPanelDict.clear();
    mPartDict.clear();
}

}  // namespace kr
