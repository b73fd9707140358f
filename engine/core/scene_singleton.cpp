/*
 * Forwards the world's scene counter, by which SceneSingleton expires remembered misses.
 */
#include "engine/core/scene_singleton.h"

#include "engine/core/world.h"

namespace kr {

uint64_t SceneChanges() { return World::Get().sceneChanges(); }

}  // namespace kr
