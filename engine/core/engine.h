#pragma once
// Engine: owns the world and runs one frame at a time (see docs/frame-order.md).
//
//   Engine::Init({});                 // fresh world with an empty active scene
//   while (!Engine::quitRequested()) Engine::Frame(dt);
//   Engine::Shutdown();
#include "engine/core/engine_system.h"

namespace kr {

struct EngineConfig {
    // Real clock for realtimeSinceStartup (window mode); headless runs count frame time.
    bool realClock = false;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    static void Init(const EngineConfig& config = {});
    // Destroys every object (OnDisable and OnDestroy run) and forgets the systems.
    static void Shutdown();
    static bool initialised();

    static void Frame(float unscaledDeltaSeconds);

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    static void Quit();
    static bool quitRequested();
};

}  // namespace kr
