// What a race costs headless: one frame of a level-10 race with the user and eight AI
// racers on the road, a whole level-10 race ridden by the autopilot, and loading the race
// scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/platform/random_source.h"
#include "engine/platform/temp_data_dir.h"
#include "game/race/quick_race.h"
#include "game/race/race_autopilot.h"
#include "game/race/run_manager.h"

namespace kr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 10;

void Frame() {
    Input::BeginFrame();
    Engine::Frame(kFrame);
    Input::EndFrame();
}

struct Session {
    TempDataDir data;
    std::optional<SeededRandomSource> draws;
    std::optional<ScopedRandomSource> useDraws;
    Session() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);  // as headless runs do
        QuickRace::SetPrinter([](const std::string&) {});
    }
    ~Session() {
        useDraws.reset();
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
    }
    // Loads the scene with the autopilot riding; true once the race is running.
    bool Load(uint32_t seed) {
        // Both random streams from the seed: every run of the benchmark rides the same races.
        Random::InitState(seed);
        useDraws.reset();
        draws.emplace(seed);
        useDraws.emplace(*draws);
        RunManager::level = &RunManager::ProgressionLevel(kLevel);
        SceneManager::LoadScene("SceneTest");
        Frame();
        GameObject* g = GameObject::Create("QuickRace");
        g->AddComponent<QuickRace>();
        g->AddComponent<RaceAutopilot>();
        for (int i = 0; i < 30; ++i) {
            Frame();
            const RunManager* rm = RunManager::get();
            if (rm && rm->UserPlayer && rm->UserPlayer->state == Runner_Player::RunnerState::RACING) return true;
        }
        return false;
    }
    bool Ended() const {
        const RunManager* rm = RunManager::get();
        return !rm || rm->result != nullptr;
    }
};

void BM_RaceFrameLevel10(benchmark::State& state) {
    Session s;
    uint32_t seed = 1;
    if (!s.Load(seed)) {
        state.SkipWithError("the race did not start");
        return;
    }
    for (auto _ : state) {
        Frame();
        if (s.Ended()) {
            state.PauseTiming();
            s.Load(++seed);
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
        const bool started = s.Load(seed++);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the race did not start");
            return;
        }
        // Two minutes of game time is far past any level's end.
        for (int i = 0; i < 60 * 120 && !s.Ended(); ++i, ++frames) Frame();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRaceLevel10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_LoadSceneTest(benchmark::State& state) {
    Session s;
    RunManager::level = &RunManager::ProgressionLevel(kLevel);
    SceneManager::LoadScene("SceneTest");
    Frame();  // first load makes the shared sounds and templates
    for (auto _ : state) {
        SceneManager::LoadScene("SceneTest");
        Frame();
    }
}
BENCHMARK(BM_LoadSceneTest)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
}  // namespace kr
