// What the race screens cost: the racing layer's own work in one frame of a level-10 race
// (the user and eight AI racers with their cards, the autopilot riding), and making and
// showing each result, revive and reel layer from its template in the race scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/race/headless_race.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_house_reel.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_challenge.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"
#include "game/screens/layer_revive.h"

namespace kr {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 10;

struct Session {
    TempDataDir data;
    std::optional<HeadlessRace> race;
    Session() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);
        Screen::SetSize(1280, 720);
        QuickRace::SetPrinter([](const std::string&) {});
        race.emplace(kLevel);
    }
    ~Session() {
        race.reset();
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The layer's per-frame update, timed alone after each frame of the race.
void BM_HudFrameLevel10(benchmark::State& state) {
    Session s;
    uint32_t seed = 1;
    if (!s.race->Load(seed)) {
        state.SkipWithError("the race did not start");
        return;
    }
    KVL7::LayerRacing* hud = KVL7::LayerRacingPresenter::Instance()->typedView();
    if (!hud || !hud->IsVisible()) {
        state.SkipWithError("the racing layer is not on screen");
        return;
    }
    for (auto _ : state) {
        HeadlessRace::Frame();
        if (s.race->Ended()) {
            s.race->Load(++seed);
            hud = KVL7::LayerRacingPresenter::Instance()->typedView();
        }
        const auto t0 = Clock::now();
        hud->Update();
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetLabel("user + 8 AI racers with cards, autopilot");
}
BENCHMARK(BM_HudFrameLevel10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

// The UI's layout pass with the racing layer on screen (it lays out every visible screen).
void BM_HudLayoutLevel10(benchmark::State& state) {
    Session s;
    if (!s.race->Load(1)) {
        state.SkipWithError("the race did not start");
        return;
    }
    for (auto _ : state) {
        HeadlessRace::Frame();
        const auto t0 = Clock::now();
        ui::UiSystem::Get().Layout();
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
    }
}
BENCHMARK(BM_HudLayoutLevel10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3)->ReportAggregatesOnly(true);

// Makes a layer from its template and shows it; the layer is destroyed between rounds.
template <typename Presenter>
void BM_CreateAndShow(benchmark::State& state) {
    Session s;
    if (!s.race->Load(1)) {
        state.SkipWithError("the race did not start");
        return;
    }
    // The first making loads and caches the template, as the first showing in a game does.
    if (Presenter* p = Presenter::Instance()) Object::Destroy(p->gameObject());
    HeadlessRace::Frame();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Presenter* p = Presenter::Instance();
        if (p) p->ShowPanel();
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        if (!p) {
            state.SkipWithError("no layer");
            return;
        }
        Object::Destroy(p->gameObject());
        HeadlessRace::Frame();
    }
}
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerRacingPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerResultNormalSuccessPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerResultNormalFailedPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerResultChallengeSuccessPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerResultChallengeFailedPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerRevivePresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_CreateAndShow, KVL7::LayerHouseReelPresenter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kr
