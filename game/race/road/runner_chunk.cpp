#include "game/race/road/runner_chunk.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/core/runner_const.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/road_racers.h"
#include "game/race/road/road_user.h"
#include "game/race/road/runner_scene_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_Chunk);

namespace {

bool IsBoostLayer(int layer) { return layer >= RunnerConst::LAYER_BOOST1 && layer <= RunnerConst::LAYER_BOOST4; }

}  // namespace

void Runner_Chunk::Awake() { Setup(); }

void Runner_Chunk::Setup() {
    if (mSetUp) return;
    mSetUp = true;
    GameObject* rocketModel = nullptr;
    bool rocketLooked = false;
    for (Collider* c : GetComponentsInChildren<Collider>(true)) {
        GameObject* g = c->gameObject();
        const int layer = g->layer();
        if (layer == RoadBed::LAYER) continue;  // a knocked object's solid shape, not an obstacle
        if (IsBoostLayer(layer)) {
            boostList.emplace_back(g);
        } else if (layer == RunnerConst::LAYER_ROCKETBOOST) {
            if (!rocketLooked) {
                rocketModel = Resources::Load(ROCKET_MODEL);
                rocketLooked = true;
            }
            if (rocketModel) {
                GameObject* rocket = Instantiate(rocketModel, g->transform());
                rocket->transform()->setLocalPosition({0.0f, ROCKET_MODEL_HEIGHT, 0.0f});
                // The racer hides the pick-up's first child when it takes the boost.
                rocket->transform()->SetAsFirstSibling();
            }
            boostList.emplace_back(g);
        } else if (!g->GetComponent<BarrierInfo>()) {
            auto* info = g->AddComponent<BarrierInfo>();
            info->Init(c->bounds().size());
            barrierList.emplace_back(info);
        }
    }
}

void Runner_Chunk::Update() {
    // Diamonds turn while they can be seen or touched; the turn they missed meanwhile is
    // made up at once, so they stand as if they had turned all along. Turning a diamond moves
    // its trigger, which the physics then has to take in, a hundred times a frame.
    mSpinOwed += Time::deltaTime();
    if (!mDrawn) {
        const float start = transform()->position().z;
        if (!RoadRacers::AnyBetween(start - SPIN_REACH, start + Runner_SceneManager::CHUNKSIZE + SPIN_REACH)) return;
    }
    for (const auto& h : barrierList)
        if (BarrierInfo* info = h.get(); info && info->isDiamond) info->Spin(mSpinOwed);
    mSpinOwed = 0.0f;
}

void Runner_Chunk::SetDrawn(bool drawn) {
    if (drawn == mDrawn) return;
    mDrawn = drawn;
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) r->setEnabled(drawn);
}

void Runner_Chunk::ClearBarriers() { ClearBarriers(RoadUser::Z()); }

void Runner_Chunk::ClearBarriers(float userZ) {
    std::vector<Handle<BarrierInfo>> kept;
    for (const auto& h : barrierList) {
        BarrierInfo* info = h.get();
        if (!info || info->destroyRequested()) continue;
        if (info->transform()->position().z <= userZ) {
            Object::Destroy(info->gameObject());
        } else {
            kept.push_back(h);
        }
    }
    barrierList = std::move(kept);
    std::vector<Handle<GameObject>> keptBoosts;
    for (const auto& h : boostList) {
        GameObject* g = h.get();
        if (!g || g->destroyRequested()) continue;
        if (g->transform()->position().z <= userZ) {
            Object::Destroy(g);
        } else {
            keptBoosts.push_back(h);
        }
    }
    boostList = std::move(keptBoosts);
}

}  // namespace kr
