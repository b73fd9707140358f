/*
 * Shrinks an object while it is pressed and springs it back on release. The pointer handlers
 * decide whether a press is allowed and whether a release counts as a click; Press and Release do
 * the tweening. mPressed pairs each press with one release, and the listeners run when the rewind
 * tween completes.
 */
#include "engine/ui/press_motion.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/tween.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(UIPressMotion);

std::string UIPressMotion::name() const { return motionName.empty() ? "press_" + gameObject()->name() : motionName; }

// Read once; Release and OnDisable both go back to this value.
void UIPressMotion::Awake() { mRestScale = transform()->localScale(); }

void UIPressMotion::OnDisable() {
    // An object at rest keeps whatever scale it has now.
    if (!mPressed && !Tween::IsTweening(transform())) return;
    Tween::KillTweensOf(transform());
    transform()->setLocalScale(mRestScale);
    mPressed = false;
}

void UIPressMotion::Press() {
    Tween::KillTweensOf(transform());
    mPressed = true;
    Tween::Scale(transform(), mRestScale * pressedScale, pressDuration).SetEase(easing::Ease::QuadOut).SetUnscaled();
}

void UIPressMotion::Release(bool notify) {
    // Also covers the release that follows a press OnPointerDown refused.
    if (!mPressed) return;
    mPressed = false;
    Tween::KillTweensOf(transform());
    Tween t = Tween::Scale(transform(), mRestScale, releaseDuration).SetEase(easing::Ease::BackOut).SetUnscaled();
    if (!notify) return;
    // The tween may finish after this component is gone, so the callback holds a handle and checks
    // it.
    Handle<UIPressMotion> self(this);
    t.OnComplete([self] {
        if (!self) return;
        // Name and listeners are copied, so a listener may clear the list or destroy this
        // component.
        const std::string n = self->name();
        const std::vector<RewindListener> listeners = self->mListeners;
        for (const RewindListener& fn : listeners)
            if (fn) fn(n);
    });
}

void UIPressMotion::OnPointerDown(const PointerEventData&) {
    // Without a Button, only the groups can refuse the press.
    if (const auto* b = GetComponent<Button>(); b && !b->IsInteractable()) return;
    if (!GroupsAllowInteraction(gameObject())) return;
    Press();
}

void UIPressMotion::OnPointerUp(const PointerEventData& e) {
    // Lifted over this button (or one of its children): a click.
    bool over = false;
    // Climbs from the hovered object, so a label inside the button counts; with nothing hovered
    // the rewind is silent.
    for (GameObject* g = e.hovered.get(); g && !over;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        over = g == gameObject();
    Release(over);
}

void UIPressMotion::VisitFields(FieldVisitor& f) {
    f.Field("motionName", motionName);
    f.Field("pressedScale", pressedScale);
    f.Field("pressDuration", pressDuration);
    f.Field("releaseDuration", releaseDuration);
}

}  // namespace kr::ui
