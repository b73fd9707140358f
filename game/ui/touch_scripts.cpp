/*
 * Turns pointer events into press and release callbacks at the moment the owner polls. The pointer
 * handlers only set flags, and TestTouch compares isClick (pointer down now) with isHasDo (press
 * already reported) to find the start and the end of a press. Without polling no press is
 * reported.
 */
#include "game/ui/touch_scripts.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/ui/tutorial_gate.h"

namespace kr {

KR_REGISTER_COMPONENT(TouchScripts);

void TouchScripts::Start() {
    if (Transform* mark = transform()->Find("selected")) spriteTarget = mark->gameObject()->GetComponent<ui::Image>();
}

void TouchScripts::SignEvent(std::function<void(TouchScripts*)> onPointerDown,
                             std::function<void(TouchScripts*, bool)> onPointerUp) {
    _onPointerDown = std::move(onPointerDown);
    _onPointerUp = std::move(onPointerUp);
}

bool TouchScripts::TestTouch() {
    // A press that starts and ends between two polls leaves both flags false, so neither callback
    // runs for it.
    if (!isClick) {
        if (isHasDo) ReleaseTouch();
        return false;
    }
    if (!isHasDo) {
        isHasDo = true;
        if (_onPointerUp) {
            if (spriteTarget && mEnablePressScale) ShowPressed(true);
            _onPointerUp(this, true);
        }
    }
    // Cleared after the call, so a press closes tutorials once, however many frames it is held.
    if (needAutoClose) {
        TutorialGate::CloseTutorialAuto(true);
        needAutoClose = false;
    }
    presstime += Time::deltaTime();
    if (_onPointerDown) _onPointerDown(this);
    return true;
}

void TouchScripts::ShowPressed(bool pressed) {
    if (ui::Image* mark = spriteTarget.get()) mark->transform()->setLocalScale(pressed ? pressedScale : releasedScale);
}

// The state is reset before the callback, which therefore reads presstime as 0.
void TouchScripts::ReleaseTouch() {
    isHasDo = false;
    isClick = false;
    needAutoClose = false;
    presstime = 0.0f;
    if (_onPointerUp) {
        if (spriteTarget && mEnablePressScale) ShowPressed(false);
        _onPointerUp(this, false);
    }
}

void TouchScripts::SetEnablePressScale(bool enable) {
    // ReleaseTouch skips the scale once the option is off, so a mark still enlarged has to shrink
    // here.
    if (mEnablePressScale && !enable) ShowPressed(false);
    mEnablePressScale = enable;
}

void TouchScripts::SetActive(bool active) {
    if (gameObject()->activeSelf() == active) return;
    gameObject()->SetActive(active);
    presstime = 0.0f;
    if (ui::Image* mark = spriteTarget.get()) mark->gameObject()->SetActive(active);
}

void TouchScripts::OnPointerDown(const ui::PointerEventData&) {
    isClick = true;
    needAutoClose = true;
}

void TouchScripts::OnPointerUp(const ui::PointerEventData&) {
    isClick = false;
    needAutoClose = false;
}

}  // namespace kr
