// A scene file through SceneManager's load at the end of a frame, then a few frames of the
// loaded scene. Its objects' "prefab" names reach the shipped prefabs.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    static const std::filesystem::path input = [] {
        fuzz::StartGameServices();
        const std::filesystem::path scenes = fuzz::MirrorAssets("scenes");
        SceneManager::SetScenesDirectory(scenes.string());
        return scenes / "FuzzInput.json";
    }();
    fuzz::WriteFile(input, fuzz::AsText(data, size));
    Engine::Init({});
    Renderer::SetSkipViewsWithoutGpu(true);
    SceneManager::LoadScene("FuzzInput");
    for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
    Engine::Shutdown();
    Resources::UnloadAll();
    return 0;
}
