// What a boss race costs headless: one frame of the first boss level ridden by the
// autopilot, with the helicopter sliding and firing, its shells in flight and the rocket
// pick-ups on the road. `kickrider --bench race --level 9` measures the same with the game's
// own clock.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "game/race/headless_race.h"
#include "game/race/quick_race.h"
#include "game/race/road/boss_helicopter.h"
#include "game/race/road/rocket_manager.h"
#include "game/race/run_manager.h"
#include "game/rider/projectile_script.h"

namespace kr {
namespace {

int FirstBossLevel() {
    for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
        if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::BOSS) return i;
    return -1;
}

void BM_BossRaceFrame(benchmark::State& state) {
    TempDataDir data;
    Log::SetConsoleLevel(LogLevel::Error);
    Engine::Init({});
    Audio::Init(AudioOutput::Headless);
    Renderer::SetSkipViewsWithoutGpu(true);
    QuickRace::SetPrinter([](const std::string&) {});
    {
        HeadlessRace race(FirstBossLevel());
        uint32_t seed = 1;
        int64_t frames = 0, underFire = 0, shells = 0;
        if (!race.Load(seed)) {
            state.SkipWithError("the boss race did not start");
        } else {
            for (auto _ : state) {
                HeadlessRace::Frame();
                state.PauseTiming();
                // What was on the road this frame: the shells of the bursts in flight.
                int inFlight = 0;
                for (const ProjectileScript* p : GameObject::FindObjectsOfType<ProjectileScript>())
                    if (!p->User) ++inFlight;
                ++frames;
                shells += inFlight;
                if (inFlight > 0) ++underFire;
                if (race.Ended()) race.Load(++seed);
                state.ResumeTiming();
            }
            state.counters["under_fire"] = benchmark::Counter(frames ? double(underFire) / double(frames) : 0.0);
            state.counters["shells"] = benchmark::Counter(frames ? double(shells) / double(frames) : 0.0);
        }
    }
    Input::Reset();
    Engine::Shutdown();
    Audio::Shutdown();
    state.SetLabel("user and the helicopter, autopilot");
}
BENCHMARK(BM_BossRaceFrame)->Unit(benchmark::kMillisecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kr
