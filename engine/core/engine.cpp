/*
 * Runs the game frame by frame over one process-wide state. Frame moves the clock, starts
 * components, catches up on fixed steps, then updates, draws and handles scene loads, calling the
 * registered systems between these stages. Shutdown, which a repeated Init also runs, drops the
 * systems, so they must be added again afterwards.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_loading.h"
#include "engine/core/static_state.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kr {
namespace {

struct EngineState {
    bool initialised = false;
    bool quit = false;
    double fixedAccumulator = 0.0;
    std::vector<EngineSystem*> systems;
};

EngineState& E() {
    static EngineState e;
    return e;
}

template <typename Fn>
void ForSystems(Fn&& fn) {
    // A copy: a system may add or remove systems while it runs.
    auto systems = E().systems;
    // A system removed during a pass is still called in it, so it must outlive the pass; one added
    // waits for the next pass.
    for (EngineSystem* s : systems) fn(s);
}

}  // namespace

void Engine::Init(const EngineConfig& config) {
    if (E().initialised) Shutdown();
    Time::Reset(config.realClock, config.fixedDeltaTime);
    World::Get().Clear();
    E().initialised = true;
    E().quit = false;
    E().fixedAccumulator = 0.0;
}

void Engine::Shutdown() {
    ResetSceneLoads();
    Resources::UnloadAll();
    World::Get().Clear();
    // Systems stay registered until the world is cleared. Only the pointers go; the engine does
    // not delete the systems.
    E().systems.clear();
    StaticState::Shutdown();
    E().initialised = false;
}

bool Engine::initialised() { return E().initialised; }

void Engine::Frame(float unscaledDeltaSeconds) {
    World& world = World::Get();
    Time::BeginFrame(unscaledDeltaSeconds);
    ForSystems([](EngineSystem* s) { s->OnFrameBegin(); });
    world.RunStarts();

    const double fixed = Time::fixedDeltaTime();
    E().fixedAccumulator += Time::deltaTime();
    // Whole steps run and the rest carries over: 0.05 s at a 0.02 s step gives two steps and
    // leaves about 0.01. The tolerance keeps rounding from pushing a due step into the next frame.
    while (E().fixedAccumulator + 1e-9 >= fixed) {
        E().fixedAccumulator -= fixed;
        Time::SetInFixedStep(true);
        Time::AdvanceFixedTime();
        world.RunFixedUpdate();
        ForSystems([&](EngineSystem* s) { s->OnFixedStep(static_cast<float>(fixed)); });
        Time::SetInFixedStep(false);
    }

    world.RunUpdate();
    world.RunScheduled();
    ForSystems([](EngineSystem* s) { s->OnAfterUpdate(); });
    world.RunLateUpdate();
    ForSystems([](EngineSystem* s) { s->OnAfterLateUpdate(); });
    ForSystems([](EngineSystem* s) { s->OnRender(); });

    world.EndOfFrame();
    ProcessSceneLoads([](Scene& scene) { ForSystems([&](EngineSystem* s) { s->OnSceneUnloading(scene); }); });
    ForSystems([](EngineSystem* s) { s->OnFrameEnd(); });
}

void Engine::AddSystem(EngineSystem* system) {
    auto& v = E().systems;
    if (std::find(v.begin(), v.end(), system) != v.end()) return;
    v.push_back(system);
    // Stable, so systems of equal order keep the order they were added in.
    std::stable_sort(v.begin(), v.end(), [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto& v = E().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Engine::Quit() { E().quit = true; }
bool Engine::quitRequested() { return E().quit; }

}  // namespace kr
