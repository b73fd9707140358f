/*
 * Switches a module's object and its selection mark.
 */
#include "game/ui/ui_module.h"

#include "engine/core/game_object.h"

namespace kr {

KR_REGISTER_COMPONENT(UIModule);
KR_REGISTER_COMPONENT(UIPanel);
KR_REGISTER_COMPONENT(UIPart);

void UIModule::SetActive(bool active) { gameObject()->SetActive(active); }

bool UIModule::IsVisible() const { return gameObject()->activeSelf(); }

void UIModule::Select(bool select) {
    // Only a found mark is cached; a failed search is repeated at the next call. Modules without
    // their own mark under one parent share the parent's.
    if (!mSelect) {
        Transform* mark = transform()->Find("selected");
        if (!mark && transform()->parent()) mark = transform()->parent()->Find("selected");
        if (mark) mSelect = mark->gameObject();
    }
    if (GameObject* g = mSelect.get()) g->SetActive(select);
}

}  // namespace kr
