#pragma once
// ViewMonoBase: the part of the generic view that does not depend on the screen's action
// set. When the view wakes it finds the screen's widgets under ViewObject (inactive ones
// included) by name prefix, case-sensitive:
//   button "btn..."    text "txt..."    image "img..."    input field "input..."
//   UIModule "module..."/"Module..."    UIPanel "panel..."/"Panel..."
//   UIPart "part..."/"Part..."          TouchScripts "tou..."
// and press motions on objects whose name contains "btn". It gives keyed access to them
// (a missing key logs "Don't have key =<key>"), and shows and hides the screen on the view
// stack. ViewMono<Mediator, ActionType> (view_mono.h) adds the actions.
//
// A screen that overrides ShowPanel() adds `using ViewMonoBase::ShowPanel;` so the other
// overloads stay visible.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/abstract_view_ugui.h"

namespace kr::ui {
class Button;
class Text;
class Image;
class InputField;
class RectTransform;
}  // namespace kr::ui

namespace kr {

class TouchScripts;
class UIModule;
class UIPanel;
class UIPart;

class ViewMonoBase : public AbstractViewUGUI {
public:
    // The object turned on and off to show and hide the screen (the template's root for
    // screens made by a presenter's Instance). Unset means the view's own object.
    Handle<GameObject> ViewObject;

    std::map<std::string, Handle<TouchScripts>> mTouchDict;
    std::map<std::string, Handle<ui::Button>> mButtonDict;
    std::map<std::string, Handle<ui::Text>> mTextDict;
    std::map<std::string, Handle<ui::Image>> mImgDict;
    std::map<std::string, Handle<ui::InputField>> mInputDict;
    std::map<std::string, Handle<UIModule>> mModuleDict;
    std::map<std::string, Handle<UIPanel>> mPanelDict;
    std::map<std::string, Handle<UIPart>> mPartDict;

    // Set-up hook: concrete views call the base, set UGUIIndex and fetch their widgets.
    virtual void InitPanel() {}

    // Turns the named button's press into the screen's action; false when nothing was sent.
    virtual bool HandButton(GameObject* button) = 0;

    // Keyed access.
    ui::Button* GetButton(const std::string& key) const;
    ui::Text* GetText(const std::string& key) const;
    ui::Image* GetImage(const std::string& key) const;
    ui::InputField* GetInputField(const std::string& key) const;
    TouchScripts* GetTouch(const std::string& key) const;
    UIModule* GetModule(const std::string& key) const;
    GameObject* GetPanel(const std::string& key) const;
    GameObject* GetPart(const std::string& key) const;

    void SetPanelActive(const std::string& key, bool flag);
    void SetPartActive(const std::string& key, bool flag);
    void SetModuleActive(const std::string& key, bool flag);
    virtual void SetButtonActive(const std::string& key, bool flag);
    virtual void SetImageActive(const std::string& key, bool flag);
    virtual void SetTextActive(const std::string& key, bool flag);
    virtual void SetButtonInteractable(const std::string& key, bool flag);
    // Draw alpha of every graphic on the button's object and its active descendants.
    virtual void SetButtonAlpha(const std::string& key, float alpha);
    void SetButtonOn(const std::string& key, bool on);
    void SetModuleOn(const std::string& key, bool on);
    virtual void SetTextColor(const std::string& key, const Color& color);
    virtual void SetImageColor(const std::string& key, const Color& color);

    // Text becomes the string form of the value.
    virtual void UpdateText(const std::string& key, const std::string& value);
    template <typename T>
    void UpdateText(const std::string& key, const T& value) {
        UpdateText(key, fmt::format("{}", value));
    }
    void UpdateText(const std::string& key, const char* value) { UpdateText(key, std::string(value ? value : "")); }
    // A sprite, or the sprite named by a reference ("Atlas/CommonAtlas:icon_gold"); none
    // hides the image, one shows it with the sprite.
    virtual void UpdateImg(const std::string& key, const SpritePtr& sprite);
    virtual void UpdateImg(const std::string& key, const std::string& spriteRef);
    virtual void SetImage(const std::string& key, const SpritePtr& sprite);
    // A sprite covering the whole texture, pivot (0, 0).
    virtual void SetImage(const std::string& key, const TexturePtr& texture);
    // Sprite and colour of another image.
    virtual void SetImage(const std::string& key, const ui::Image* other);
    // Filled images only.
    virtual void SetImageAmount(const std::string& key, float amount);
    // Filled images only: amount now, then a tween to end over |end - amount| x 2 seconds.
    virtual void SetImageAmount(const std::string& key, float amount, float end);
    virtual void SetImageWidth(const std::string& key, float width);
    virtual void SetInputField(const std::string& key, const std::string& value);
    template <typename T>
    void SetInputField(const std::string& key, const T& value) {
        SetInputField(key, fmt::format("{}", value));
    }
    void SetInputField(const std::string& key, const char* value) { SetInputField(key, std::string(value ? value : "")); }
    virtual void SetInputFieldEndEdit(const std::string& key, std::function<void(const std::string&)> handler);
    virtual void SetTextPosX(const std::string& key, float x);
    // The layout rectangle of the element; maps searched touch, button, text, image,
    // input, module, panel, part.
    ui::RectTransform* Rect(const std::string& key) const;

    // Show and hide. ShowPanel(int): -1 runs the screen's own ShowPanel(); any other value
    // shows without it. The bool forms push and pop only when stack is true.
    virtual void ShowPanel();
    virtual void ShowPanel(int data);
    virtual void ShowPanel(bool stack);
    virtual void HidePanel(bool stack);
    virtual void HidePanel();
    virtual void UpdatePanelUIData() {}

    bool IsVisible() const override;

    // Stack hooks.
    void OnBack() override;
    void Home() override;
    void Covered() override;
    void Unfold() override;

    // A press motion named "<first>_<button>" has rewound: the button acts.
    void OnPlayEnd(const std::string& motion);

    void OnDestroy() override;
    void VisitFields(FieldVisitor& f) override;

    // The object whose subtree holds the widgets.
    GameObject* viewObject() const;
    // The template the screen came from, for error lines (the root object's name).
    std::string templateName() const;

protected:
    ViewMonoBase() = default;
    // A copy keeps its fields; its widget maps are rebuilt when it wakes.
    ViewMonoBase(const ViewMonoBase& o) : AbstractViewUGUI(o), ViewObject(o.ViewObject) {}

    // Steps 2 to 4 of the set-up: press motions, buttons, the other widgets.
    void BindWidgets();
    // Reports buttons whose names the action set does not hold.
    void CheckButtonNames(const std::function<bool(const std::string&)>& isAction);
    // Sends btnBack when the screen has it and someone listens.
    virtual bool SendBackAction() = 0;
    // False for a second press of the same button within one frame (two fingers, or a
    // click and a press motion ending together): a press acts once.
    bool TakePress(const GameObject* button);

private:
    std::map<std::string, int> mPressFrame;  // button name -> frame of its last press
    void ShowSteps(bool push);
    void HideSteps(bool pop);
    void Missing(const std::string& key) const;
    template <typename Map>
    bool Store(Map& map, const std::string& name, typename Map::mapped_type value, GameObject* g, const char* kind);
};

}  // namespace kr
