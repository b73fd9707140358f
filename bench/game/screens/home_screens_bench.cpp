// The home page and the pause and settings layers in the race scene: making each from its
// template and showing it (with the layout pass that puts it on screen), and going from a
// race's result back to the home page, which reloads the race scene.
//   build/<release>/bench/game/screens/game_screens_bench
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/random_source.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_pause.h"
#include "game/screens/layer_setting.h"
#include "game/screens/page_home.h"

namespace {

using namespace kr;

void Frame() {
    Input::BeginFrame();
    Engine::Frame(1.0f / 60.0f);
    Input::EndFrame();
}

struct RaceScene {
    RaceScene() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);
        Screen::SetSize(1280, 720);
        draws.emplace(1);
        useDraws.emplace(*draws);
        SceneManager::LoadScene("SceneTest");
        for (int i = 0; i < 3; ++i) Frame();
    }
    ~RaceScene() {
        useDraws.reset();
        Engine::Shutdown();
        Audio::Shutdown();
    }
    TempDataDir data;
    std::optional<SeededRandomSource> draws;
    std::optional<ScopedRandomSource> useDraws;
};

template <typename Presenter>
void CreateAndShow(benchmark::State& state) {
    RaceScene scene;
    // Templates are loaded once per process; what a screen costs each time is the copy.
    if (Presenter* first = Presenter::Instance()) Object::DestroyImmediate(first->gameObject());
    for (auto _ : state) {
        Presenter* p = Presenter::Instance();
        p->ShowPanel();
        ui::UiSystem::Get().Layout();
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        p->HidePanel();
        Object::DestroyImmediate(p->gameObject());
        state.ResumeTiming();
    }
}

void BM_CreateAndShowHomePage(benchmark::State& state) { CreateAndShow<KVL7::PageHomePresenter>(state); }
BENCHMARK(BM_CreateAndShowHomePage)->Unit(benchmark::kMicrosecond);

void BM_CreateAndShowPauseLayer(benchmark::State& state) { CreateAndShow<KVL7::LayerPausePresenter>(state); }
BENCHMARK(BM_CreateAndShowPauseLayer)->Unit(benchmark::kMicrosecond);

void BM_CreateAndShowSettingsLayer(benchmark::State& state) { CreateAndShow<KVL7::LayerSettingPresenter>(state); }
BENCHMARK(BM_CreateAndShowSettingsLayer)->Unit(benchmark::kMicrosecond);

// The result screens end by loading the race scene: the old scene goes, the new one is
// assembled, and the home page opens on it.
void BM_ResultToHomePage(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state) {
        SceneManager::LoadScene("SceneTest");
        Frame();  // the load happens at the end of this frame
        Frame();  // the home page opens as the scene starts
        KVL7::PageHomePresenter* home = KVL7::PageHomePresenter::Instance();
        if (!home || !home->IsVisible()) {
            state.SkipWithError("the home page did not open");
            return;
        }
    }
}
BENCHMARK(BM_ResultToHomePage)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
