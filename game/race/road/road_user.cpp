/*
 * Looks the user up afresh on each call, so a racer set, replaced or gone later is noticed.
 */
#include "game/race/road/road_user.h"

#include "game/race/run_manager.h"

namespace kr {

Transform* RoadUser::Get() {
    RunManager* run = RunManager::get();
    if (!run) return nullptr;
    Runner_Player* user = run->UserPlayer.get();
    return user ? user->transform() : nullptr;
}

float RoadUser::Z() {
    const Transform* t = Get();
    return t ? t->position().z : 0.0f;
}

}  // namespace kr
