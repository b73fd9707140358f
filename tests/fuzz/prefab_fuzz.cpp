// A prefab file through Resources::Load, then one copy of it instantiated into a scene and
// run for a few frames, so every component reads and then uses its fuzzed fields. Nested
// "prefab" names reach the shipped prefabs.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    static const std::filesystem::path input = fuzz::PrefabInputFile();
    fuzz::WriteFile(input, fuzz::AsText(data, size));
    Engine::Init({});
    Renderer::SetSkipViewsWithoutGpu(true);
    if (InstantiateResource("Fuzz/Input"))
        for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
    Engine::Shutdown();
    Resources::UnloadAll();
    return 0;
}
