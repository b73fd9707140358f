// A UI template (a prefab of UI components) instantiated under the page container of a
// screen scene like the game's (canvas, view stack, event bus), laid out and run for a few
// frames at the game's 1280x720.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"
#include "fuzz_support.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/view_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    static const std::filesystem::path input = fuzz::PrefabInputFile();
    fuzz::WriteFile(input, fuzz::AsText(data, size));
    Engine::Init({});
    Input::Reset();
    ui::EventSystem::Reset();
    Renderer::SetSkipViewsWithoutGpu(true);
    Screen::SetSize(1280, 720);
    KVL7::BuildUiGalleryScene(false);
    ViewStack* stack = ViewStack::Instance();
    if (stack && InstantiateResource("Fuzz/Input", stack->page.get())) {
        ui::UiSystem::Get().Layout();
        for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
    }
    ui::Tween::KillAll();
    Engine::Shutdown();
    Resources::UnloadAll();
    return 0;
}
