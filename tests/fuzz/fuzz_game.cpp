/*
 * Sets up process-wide state on first use and keeps it for later inputs; asking for the prefab
 * file also starts the services.
 */
#include <cstdlib>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_dir.h"
#include "fuzz_support.h"

namespace kr::fuzz {

void StartGameServices() {
    static std::unique_ptr<TempDataDir> data;
    if (data) return;
    data = std::make_unique<TempDataDir>();
    Audio::Init(AudioOutput::Headless);
    // Registered once, after both exist; audio shuts down before its data folder goes.
    std::atexit([] {
        Audio::Shutdown();
        data.reset();
    });
}

const std::filesystem::path& PrefabInputFile() {
    static const std::filesystem::path file = [] {
        StartGameServices();
        const std::filesystem::path root = MirrorAssets("resources");
        std::filesystem::create_directories(root / "Fuzz");
        Resources::SetRoot(root.string());
        return root / "Fuzz" / "Input.json";
    }();
    return file;
}

}  // namespace kr::fuzz
