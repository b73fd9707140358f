/*
 * Pointer events switch the held flag and zero the time, and OnUpdate acts only between them.
 */
#include "game/ui/touch_script.h"

#include "engine/core/time.h"

namespace kr {

KR_REGISTER_COMPONENT(TouchScript);

void TouchScript::OnUpdate() {
    if (!isDownAndEnter || !touchEvent) return;
    // Added before the call, so the handler's first call sees one frame's time, not 0.
    inputTime += Time::deltaTime();
    touchEvent(this);
}

void TouchScript::OnPointerDown(const ui::PointerEventData&) {
    isDownAndEnter = true;
    inputTime = 0.0f;
}

void TouchScript::OnPointerUp(const ui::PointerEventData&) {
    isDownAndEnter = false;
    inputTime = 0.0f;
}

void TouchScript::OnPointerExit(const ui::PointerEventData&) {
    isDownAndEnter = false;
    inputTime = 0.0f;
}

}  // namespace kr
