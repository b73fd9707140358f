/*
 * Holds one stage callback and runs it after a scene load that finds a RunManager, so a named
 * scene can start a race and have its moment set up once the race exists.
 */
#include "game/race/staged_race.h"

#include "engine/core/scene_manager.h"
#include "engine/core/static_state.h"
#include "game/race/run_manager.h"

namespace kr::StagedRace {
namespace {

std::function<void()>& Pending() {
    static std::function<void()> addStage;
    return addStage;
}

const bool kResets = StaticState::ResetOnShutdown([] { Pending() = nullptr; });

void ListenOnce() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    SceneManager::AddSceneLoadedListener([](Scene&) {
        if (Pending() && RunManager::get()) Pending()();
    });
}

}  // namespace

void Register(const std::string& scene, std::function<void()> beginRace, std::function<void()> addStage) {
    SceneManager::RegisterScene(scene, [beginRace = std::move(beginRace), addStage = std::move(addStage)](Scene&) {
        ListenOnce();
        // Stored before beginRace, because the load that starts there must find the new stage.
        Pending() = addStage;
        beginRace();
    });
}

}  // namespace kr::StagedRace
