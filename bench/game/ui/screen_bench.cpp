// Making a screen from its template: instantiate the largest one (the gallery page),
// bind its widgets, show it on the stack and lay it out; the layout pass alone; and
// drawing the shared atlas.
//   build/<release>/bench/game/ui/game_ui_bench
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/ui/atlas/common_atlas.h"
#include "game/ui/ui_gallery.h"

namespace {

using namespace kr;

struct GalleryScene {
    GalleryScene() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Screen::SetSize(1280, 720);
        KVL7::BuildUiGalleryScene(false);
        // The first screen loads the template file and draws the atlas; only copies are timed.
        KVL7::PageGalleryPresenter* p = KVL7::PageGalleryPresenter::Instance();
        Object::DestroyImmediate(p->gameObject());
    }
    ~GalleryScene() { Engine::Shutdown(); }
    TempDataDir data;
};

void BM_CreateAndLayOutLargestScreen(benchmark::State& state) {
    GalleryScene scene;
    for (auto _ : state) {
        KVL7::PageGalleryPresenter* p = KVL7::PageGalleryPresenter::Instance();
        p->ShowPanel();
        ui::UiSystem::Get().Layout();
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        p->HidePanel();
        Object::DestroyImmediate(p->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndLayOutLargestScreen)->Unit(benchmark::kMicrosecond);

void BM_LayOutShownScreen(benchmark::State& state) {
    GalleryScene scene;
    KVL7::PageGalleryPresenter::Instance()->ShowPanel();
    for (auto _ : state) {
        ui::UiSystem::Get().Layout();
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(ui::UiSystem::Get().layout().nodes().size());
}
BENCHMARK(BM_LayOutShownScreen)->Unit(benchmark::kMicrosecond);

// Drawing and packing the shared atlas, which happens once, when it is first loaded.
void BM_BuildCommonAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CommonAtlas::Build());
}
BENCHMARK(BM_BuildCommonAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
