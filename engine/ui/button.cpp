/*
 * Turns pointer events into a pressed flag, a tint and listener calls. Handlers that change the
 * flag then call RefreshTint, which works out the colour afresh from the flag and from
 * IsInteractable. That check combines the button's own switch with the CanvasGroups above it.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(Button);

bool GroupsAllowInteraction(const GameObject* g) {
    for (const GameObject* o = g; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable) return false;
        // The stop comes after the group check, so a group on the canvas object itself still
        // counts while those above it don't. Disabled groups are ignored, and a null g allows
        // interaction.
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::setInteractable(bool v) {
    interactable = v;
    // Without this, a button switched off while held would look pressed when switched on again.
    if (!v) mPressed = false;
    RefreshTint();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Button::RefreshTint() {
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable()) g->setTint(disabledColor);
    else g->setTint(mPressed ? pressedColor : normalColor);
}

void Button::Click() {
    // A listener may add listeners or destroy the button: run a copy.
    const std::vector<Listener> listeners = mOnClick;
    for (const Listener& fn : listeners)
        if (fn) fn();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    mPressed = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // No interactable check here: a group may have been blocked during the press, and the flag
    // must still clear.
    mPressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::OnPointerExit(const PointerEventData&) {
    if (!mPressed) return;
    mPressed = false;
    RefreshTint();
}

void Button::OnDisable() {
    mPressed = false;
    RefreshTint();
}

void Button::VisitFields(FieldVisitor& f) {
    f.Field("interactable", interactable);
    f.Field("normalColor", normalColor);
    f.Field("pressedColor", pressedColor);
    f.Field("disabledColor", disabledColor);
    f.Field("targetGraphic", targetGraphic);
}

}  // namespace kr::ui
