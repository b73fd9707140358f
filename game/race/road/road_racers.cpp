/*
 * Reports whether a racer stands in a stretch of road: it tests the user first, then the AI
 * riders, and stops at the first hit.
 */
#include "game/race/road/road_racers.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/run_manager.h"

namespace kr {

bool RoadRacers::AnyBetween(float minZ, float maxZ) {
    RunManager* run = RunManager::get();
    if (!run) return false;
    auto inside = [&](const Runner_Player* r) {
        // A racer hidden in the scene doesn't count, even inside the range.
        if (!r || !r->gameObject()->activeInHierarchy()) return false;
        const float z = r->transform()->position().z;
        return z >= minZ && z <= maxZ;
    };
    if (inside(run->UserPlayer.get())) return true;
    for (const auto& h : run->AIPlayers)
        if (inside(h.get())) return true;
    return false;
}

}  // namespace kr
