// What a race costs headless: one frame of a level-10 race with the user and eight AI
// racers on the road, a whole level-10 race ridden by the autopilot, and loading the race
// scene. `kickrider --bench race` measures the same with the game's own clock.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "game/race/headless_race.h"
#include "game/race/quick_race.h"

namespace kr {
namespace {

constexpr int kLevel = 10;

struct Session {
    TempDataDir data;
    std::optional<HeadlessRace> race;
    Session() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);  // as headless runs do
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

void BM_RaceFrameLevel10(benchmark::State& state) {
    Session s;
    uint32_t seed = 1;
    if (!s.race->Load(seed)) {
        state.SkipWithError("the race did not start");
        return;
    }
    for (auto _ : state) {
        HeadlessRace::Frame();
        if (s.race->Ended()) {
            state.PauseTiming();
            s.race->Load(++seed);
            state.ResumeTiming();
        }
    }
    state.SetLabel("user + 8 AI racers, autopilot");
}
BENCHMARK(BM_RaceFrameLevel10)->Unit(benchmark::kMillisecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeRaceLevel10(benchmark::State& state) {
    Session s;
    uint32_t seed = 1;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = s.race->Load(seed++);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the race did not start");
            return;
        }
        // Two minutes of game time is far past any level's end.
        for (int i = 0; i < 60 * 120 && !s.race->Ended(); ++i, ++frames) HeadlessRace::Frame();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRaceLevel10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_LoadSceneTest(benchmark::State& state) {
    Session s;
    s.race->LoadScene();  // first load makes the shared sounds and templates
    for (auto _ : state) s.race->LoadScene();
}
BENCHMARK(BM_LoadSceneTest)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
}  // namespace kr
