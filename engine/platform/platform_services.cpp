#include "engine/platform/platform_services.h"

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/prefs.h"

namespace kr {

bool PlatformServices::Start(const std::filesystem::path& dataDir) {
    if (!DataDirectory::Use(dataDir.empty() ? DataDirectory::DefaultPath() : dataDir)) return false;
    // Without its log the game still runs: OpenFile has said why on the console. The browser
    // page keeps none: its data directory is copied to IndexedDB after each durable write and
    // a log in it would go along every time. There the browser's console is the log.
#ifndef __EMSCRIPTEN__
    Log::OpenFile(DataDirectory::Current() / kLogFileName);
#endif
    if (!Prefs::OpenCurrent(DataDirectory::Current() / Prefs::kFileName)) return false;
    Log::Info("data directory {}", DataDirectory::Current().string());
    return true;
}

void PlatformServices::Stop() {
    Prefs::SetCurrent(nullptr);
    Log::CloseFile();
}

}  // namespace kr
