#pragma once
// The race scene's road made plain for a test: the level's own objects and the AI racers
// taken off, and single road objects placed just ahead of the user.
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/runner_const.h"
#include "game/race/run_manager.h"

namespace kr::race_road {

// Takes every road object off the road (the level's own content), keeping the finish, and
// the AI racers with it, so only the user touches what the test places.
inline void Clear() {
    for (const auto& ai : RunManager::get()->AIPlayers) ai->gameObject()->SetActive(false);
    for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
        const int layer = c->gameObject()->layer();
        if (layer >= RunnerConst::LAYER_CAR && layer <= RunnerConst::LAYER_DIAMOND && layer != RunnerConst::LAYER_FINISH &&
            layer != RunnerConst::LAYER_ROAD)
            c->gameObject()->SetActive(false);
    }
}

// A road object: a trigger box on a layer, at a distance ahead of the user, on its lane.
inline GameObject* Place(const char* name, int layer, float ahead, bool body = false) {
    const Vec3 at = RunManager::get()->UserPlayer->transform()->position();
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition({at.x, 0.5f, at.z + ahead});
    auto* box = g->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({3.0f, 1.0f, 1.0f});
    if (body) g->AddComponent<Rigidbody>()->setIsKinematic(true);
    return g;
}

}  // namespace kr::race_road
