/*
 * Lays pick-ups ahead of the user one at a time and clears away old ones, with currentIndex
 * counting the steps of road already dealt with.
 */
#include "game/race/road/rocket_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(RocketManager);

void RocketManager::VisitFields(FieldVisitor& f) {
    f.Field("distance", distance);
    f.Field("pickup", pickupPath);
}

void RocketManager::Start() {
    currentIndex = 0;
    mTemplate = Resources::Load(pickupPath);
}

void RocketManager::Update() {
    RunManager* rm = RunManager::get();
    const Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    if (!user) return;
    const float z = user->transform()->position().z;
    // Handles whose object is already gone are dropped too.
    std::erase_if(mPickups, [&](const Handle<GameObject>& h) {
        GameObject* g = h.get();
        if (!g) return true;
        if (g->transform()->position().z >= z - REMOVE_BEHIND) return false;
        Object::Destroy(g);
        return true;
    });
    // One pick-up a frame at most.
    if (!(z > distance * float(currentIndex))) return;
    // Counted even without a template, so a step is never tried twice.
    ++currentIndex;
    GameObject* tmpl = mTemplate.get();
    if (!tmpl) return;
    const float x = currentIndex % 2 == 1 ? SIDE_X : -SIDE_X;
    mPickups.push_back(Instantiate(tmpl, Vec3(x, 0.0f, z + distance), kQuatIdentity));
}

}  // namespace kr
