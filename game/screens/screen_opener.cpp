/*
 * Resolves a presenter name through the registry and shows its panel.
 */
#include "game/screens/screen_opener.h"

#include "engine/core/log.h"
#include "game/ui/presenter_base.h"
#include "game/ui/presenter_registry.h"

namespace KVL7 {

using namespace kr;

PresenterBase* OpenScreen(const std::string& presenterName, int data, const char* from, const char* what) {
    const PresenterClass* cls = PresenterRegistry::Find(presenterName);
    // An unregistered name, a class without an instance function and a null instance all end in
    // the same log line.
    PresenterBase* presenter = cls && cls->instance ? cls->instance() : nullptr;
    if (!presenter) {
        Log::Info("{}: {} is not in the game yet", from, what);
        return nullptr;
    }
    // Without a showPanel hook the plain ShowPanel runs and data is dropped.
    if (cls->showPanel)
        cls->showPanel(*presenter, data);
    else
        presenter->ShowPanel();
    return presenter;
}

bool HasScreen(const std::string& presenterName) { return PresenterRegistry::Find(presenterName) != nullptr; }

}  // namespace KVL7
