/*
 * Shows the linked road object once at the start, then moves it along with the user's racer.
 */
#include "game/race/road/rocket_cruise.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(RocketCruise);

void RocketCruise::Start() {
    if (Transform* t = cruise.get()) t->gameObject()->SetActive(true);
}

void RocketCruise::Update() {
    Transform* t = cruise.get();
    RunManager* rm = RunManager::get();
    const Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    // Without a user the object stays where it last was.
    if (!t || !user) return;
    t->setPosition({0.0f, CRUISE_HEIGHT, user->transform()->position().z});
}

}  // namespace kr
