#pragma once
// StaticState: resets for the static state of game code (the level chosen for the next
// load, a timer shared by every projectile), so that an engine shutdown leaves nothing
// behind for the next start. State a scene load keeps stays until then. Register a reset
// beside the state it resets, once, at namespace scope:
//
//   const bool kResets = StaticState::ResetOnShutdown([] { RunManager::level = nullptr; });
//
// Resets run in the order they were registered, after every object is gone.
#include <functional>

namespace kr {

class StaticState {
public:
    static bool ResetOnShutdown(std::function<void()> reset);
    // The engine's side (Engine::Shutdown).
    static void Shutdown();
};

}  // namespace kr
