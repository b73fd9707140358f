#pragma once
// Button: a click target with a colour-tint look. It tints its target graphic (the Graphic
// on its own object unless targetGraphic names another) while pressed and while not
// interactable, and runs its onClick listeners on a click (down and up on it). Presses are
// ignored while it, or a CanvasGroup above it, is not interactable.
//
//   button->AddOnClick([&] { Play(); });
//
// Template JSON: {"type": "Button", "interactable": true, "normalColor": "#ffffff",
//   "pressedColor": "#c8c8c8", "disabledColor": "#c8c8c880", "targetGraphic": {"ref": "Icon"}}
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace kr::ui {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler,
                     public IPointerClickHandler, public IPointerExitHandler {
    KR_COMPONENT(Button)

    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    Handle<Graphic> targetGraphic;

    using Listener = std::function<void()>;
    void AddOnClick(Listener fn) { mOnClick.push_back(std::move(fn)); }
    void RemoveAllOnClick() { mOnClick.clear(); }
    size_t onClickCount() const { return mOnClick.size(); }
    // Runs the listeners as a click would (keyboard, tutorials).
    void Click();

    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    bool isPressed() const { return mPressed; }
    void setInteractable(bool v);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void Start() override { RefreshTint(); }
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

private:
    void RefreshTint();
    Graphic* Target() const;
    std::vector<Listener> mOnClick;
    bool mPressed = false;
};

// Interactable as far as the CanvasGroups from g up to its canvas are concerned.
bool GroupsAllowInteraction(const GameObject* g);

}  // namespace kr::ui
