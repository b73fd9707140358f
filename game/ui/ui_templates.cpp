/*
 * Fetches a screen's template by name and logs a missing one with its name and resource path.
 */
#include "game/ui/ui_templates.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace kr {

GameObject* UiTemplates::Load(const std::string& templateName) {
    GameObject* t = Resources::Load(Path(templateName));
    if (!t) Log::Error("UI template {} is missing (resource {})", templateName, Path(templateName));
    return t;
}

}  // namespace kr
