// What the treasure-box shot adds to a headless frame: the same bare world (the race
// controller and the user's racer riding) without the shot, and with the box shown and
// sweeping and its 20 diamonds in flight (let out again whenever the last one arrives). The
// difference of the two is the shot's cost.
#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/diamond_fire_item.h"
#include "game/race/run_manager.h"
#include "game/race/treasure_box.h"

namespace kr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    TempDataDir data;
    TreasureBox* box = nullptr;
    World() {
        Log::SetConsoleLevel(LogLevel::Error);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);
        RunManager::level = &RunManager::ProgressionLevel(6);
        GameObject::Create("Bus")->AddComponent<MVCMsgController>();
        RunManager* rm = GameObject::Create("RunManager")->AddComponent<RunManager>();
        Runner_Player* user = GameObject::Create("Player")->AddComponent<Runner_Player>();
        rm->UserPlayer = user;
        GameObject* boxObj = InstantiateResource("Others/TreasureBox");
        boxObj->SetActive(false);
        rm->TBox = boxObj;
        box = TreasureBox::Of(boxObj);
        RunFrame(kFrame);
        user->StartRunning();
        for (int i = 0; i < 60; ++i) RunFrame(kFrame);
    }
    ~World() {
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
    }
};

int Flying() { return int(GameObject::FindObjectsOfType<DiamondFireItem>().size()); }

void BM_FrameWithoutShot(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        RunFrame(kFrame);
        // The same pause as the shot's run, so the two differ by the shot alone.
        state.PauseTiming();
        benchmark::DoNotOptimize(Flying());
        state.ResumeTiming();
    }
    state.SetLabel("user riding, box hidden");
}
BENCHMARK(BM_FrameWithoutShot)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_FrameWithShotAnd20Diamonds(benchmark::State& state) {
    World w;
    if (!w.box) {
        state.SkipWithError("no treasure box in Others/TreasureBox");
        return;
    }
    w.box->ShowBox(true);
    w.box->StartFire();
    int64_t diamondFrames = 0;
    for (auto _ : state) {
        RunFrame(kFrame);
        state.PauseTiming();
        const int n = Flying();
        diamondFrames += n;
        if (n == 0) w.box->StartFire();
        state.ResumeTiming();
    }
    state.counters["diamonds"] = benchmark::Counter(double(diamondFrames), benchmark::Counter::kAvgIterations);
    state.SetLabel("box sweeping, diamonds in flight");
}
BENCHMARK(BM_FrameWithShotAnd20Diamonds)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kr
