/*
 * Holds the parts of presenters that do not depend on the screen's type: queries that fall back to
 * defaults without a view, and the steps that build a screen from its template. TemplateNameOf
 * derives the template name from the class name, InstantiateScreen creates the object, and
 * PlaceScreen puts it in its container, hidden.
 */
#include "game/ui/presenter_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/ui/ui_templates.h"
#include "game/ui/view_presenter_mono.h"
#include "game/ui/view_stack.h"

namespace kr {

bool PresenterBase::IsVisible() const {
    AbstractViewUGUI* v = view();
    return v && v->IsVisible();
}

PanelLevel PresenterBase::panelLevel() const {
    AbstractViewUGUI* v = view();
    return v ? v->panelLevel : PanelLevel::PAGE;
}

int32_t PresenterBase::UserData() const {
    AbstractViewUGUI* v = view();
    return v ? v->userData : -1;
}

std::string TemplateNameOf(const std::string& qualifiedPresenterName, const std::string& ns) {
    std::string name = qualifiedPresenterName;
    const std::string prefix = ns + ".";
    if (!ns.empty() && name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    // Removes the word wherever it stands, not just at the end:
    // "KVL7.ToastCoinsReceivedPresenterR" with namespace "KVL7" gives "ToastCoinsReceivedR".
    for (size_t at; (at = name.find("Presenter")) != std::string::npos;) name.erase(at, 9);
    return name;
}

// Returns null when the template cannot be loaded. PlaceScreen dereferences its screen, so check
// the result first.
GameObject* InstantiateScreen(const std::string& templateName) {
    Log::Info("panelname:{}", templateName);
    GameObject* t = UiTemplates::Load(templateName);
    return t ? Instantiate(t) : nullptr;
}

// A missing presenter is only logged; the screen is still renamed and deactivated, but keeps its
// parent.
void PlaceScreen(GameObject* screen, PresenterBase* presenter, const std::string& templateName,
                 const std::string& presenterClass) {
    if (!presenter) {
        Log::Error("Can't find {}", presenterClass);
    } else {
        Transform* parent = nullptr;
        // The level comes from the presenter's view, so the view must be reachable by now; without
        // one the level reads as PAGE.
        if (ViewStack* stack = ViewStack::Instance())
            parent = stack->PanelParent(presenter->panelLevel());
        else if (GameObject* root = GameObject::FindWithTag("PanelRoot"))
            parent = root->transform();
        if (parent) screen->transform()->SetParent(parent, false);
    }
    screen->setName(templateName);
    screen->SetActive(false);
}

}  // namespace kr
