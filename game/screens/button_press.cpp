/*
 * Finds a named button among the nodes of the latest UI layout and clicks it by feeding the event
 * system a press and a release at its centre.
 */
#include "game/screens/button_press.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "game/ui/view_mono_base.h"

namespace KVL7 {

using namespace kr;

namespace {
// Climbs from the object itself towards the root and returns the nearest view, or null when no
// ancestor has one.
const ViewMonoBase* ViewOf(GameObject* g) {
    for (Transform* t = g->transform(); t; t = t->parent())
        if (const ViewMonoBase* v = t->gameObject()->GetComponent<ViewMonoBase>()) return v;
    return nullptr;
}
}  // namespace

GameObject* ButtonPress::Find(const std::string& name) {
    GameObject* top = nullptr;
    // Draw order is bottom first: the last match is the topmost.
    for (const ui::UiNode& node : ui::UiSystem::Get().layout().nodes()) {
        if (!node.alive() || !node.rect) continue;
        GameObject* g = node.rect->gameObject();
        if (g->name() != name || !g->activeInHierarchy() || !g->GetComponent<ui::Button>()) continue;
        // An active button still does not count while its view is hidden, or when it belongs to no
        // view.
        if (const ViewMonoBase* view = ViewOf(g); view && view->IsVisible()) top = g;
    }
    return top;
}

bool ButtonPress::IsReady(const std::string& name) {
    GameObject* g = Find(name);
    const ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
    return b && b->IsInteractable();
}

// Does not test whether the button is interactable, so ask IsReady first. True means that the
// events were sent, not that this button took them.
bool ButtonPress::Press(const std::string& name) {
    GameObject* g = Find(name);
    if (!g) return false;
    const Vec2 at = g->GetComponent<ui::RectTransform>()->screenRect().center();
    ui::EventSystem::Process(at, true, true, false);
    ui::EventSystem::Process(at, false, false, true);
    return true;
}

}  // namespace KVL7
