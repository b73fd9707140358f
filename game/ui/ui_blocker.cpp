/*
 * Tests a new press against the elements under the pointer and runs callbacks only when none lies
 * inside a blocker.
 */
#include "game/ui/ui_blocker.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace kr {

KR_REGISTER_COMPONENT(UIBlocker);

void UIBlocker::Update() {
    if (Input::pointer().down) CheckGuiRaycastObjects();
}

bool UIBlocker::CheckGuiRaycastObjects() {
    // If A and B list each other, B's check of A returns true here, so B's callback runs first and
    // A's after it.
    if (mChecking) return true;
    for (GameObject* hit : ui::EventSystem::RaycastAll(Input::pointer().position))
        if (hit->GetComponentInParent<UIBlocker>()) return false;
    mChecking = true;
    bool ok = true;
    for (const Handle<UIBlocker>& h : mBlockers) {
        UIBlocker* b = h.get();
        if (b && b->gameObject()->activeSelf() && !b->CheckGuiRaycastObjects()) {
            ok = false;
            break;
        }
    }
    mChecking = false;
    if (!ok) return false;
    if (mCallback) mCallback();
    return true;
}

}  // namespace kr
