// Laying the road of level index 10 (eleven content sections over eleven city pieces) and running a
// headless frame over it: traffic, diamond spin and the physics step.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/level_data.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"

namespace kr {
namespace {

constexpr int kLevel = 10;

void BuildRoad() {
    RunManager::level = &LevelData::datas()[kLevel];
    GameObject::Create("RoadBuilder")->AddComponent<Runner_SceneManager>();
}

// Templates stay cached across iterations, as they do across scene loads in the game.
void BM_BuildRoadLevel10(benchmark::State& state) {
    TempDataDir data;
    Random::InitState(5);
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Init({});
        state.ResumeTiming();
        BuildRoad();
        state.PauseTiming();
        objects = 0;
        GameObject::ForEachLiveObject([&](GameObject*) { ++objects; });
        Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_BuildRoadLevel10)->Unit(benchmark::kMillisecond);

void BM_RoadFrameHeadless(benchmark::State& state) {
    TempDataDir data;
    Random::InitState(5);
    Engine::Init({});
    BuildRoad();
    Engine::Frame(0.02f);
    for (auto _ : state) Engine::Frame(0.02f);
    Engine::Shutdown();
}
BENCHMARK(BM_RoadFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kr
