#pragma once
// The engine's side of SceneManager: carries out the frame's pending loads.
#include <functional>

namespace kr {

class Scene;

// Runs at the end of the frame. onUnloading is told before a scene's objects go.
void ProcessSceneLoads(const std::function<void(Scene&)>& onUnloading);
// Forgets pending loads (engine shutdown).
void ResetSceneLoads();

}  // namespace kr
