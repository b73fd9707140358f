#include "engine/platform/platform_services.h"

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/prefs.h"

namespace kr {

bool PlatformServices::Start(const std::filesystem::path& dataDir) {
    if (!DataDirectory::Use(dataDir.empty() ? DataDirectory::DefaultPath() : dataDir)) return false;
    // Without its log the game still runs: OpenFile has said why on the console.
    Log::OpenFile(DataDirectory::Current() / kLogFileName);
    if (!Prefs::OpenCurrent(DataDirectory::Current() / Prefs::kFileName)) return false;
    Log::Info("data directory {}", DataDirectory::Current().string());
    return true;
}

void PlatformServices::Stop() {
    Prefs::SetCurrent(nullptr);
    Log::CloseFile();
}

}  // namespace kr
