#include <emscripten.h>

#include "engine/platform/durable_writes.h"

namespace kr {

// The page (web/page/loader.js) copies the directory to IndexedDB, one copy at a time,
// and says once on the page when it cannot.
void PersistDataDirectory() {
    EM_ASM({
        if (Module.kickriderPersist) Module.kickriderPersist();
    });
}

}  // namespace kr
