/*
 * Builds the road from level data, then decides each frame how much of it is shown. Build fills
 * roadList with scenery and, off boss levels, chunkList with content; lastChunk marks the far end
 * of the scenery. On a boss road Update first moves a piece left behind to that end and only then
 * works out what is in sight, so the piece is judged at its new place. Beds are parted from their
 * pieces, so whatever moves a piece must move its entries in mBeds as well.
 */
#include "game/race/road/runner_scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_singleton.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/road_picking.h"
#include "game/race/road/road_traffic.h"
#include "game/race/road/road_user.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_SceneManager);

const Vec3 Runner_SceneManager::moveVector{0.0f, 0.0f, -1.0f};

namespace {
SceneSingleton<Runner_SceneManager> gInstance;
}

Runner_SceneManager::Runner_SceneManager(const Runner_SceneManager& other)
    : Component(other) {}

Runner_SceneManager::~Runner_SceneManager() = default;

Runner_SceneManager* Runner_SceneManager::get() { return gInstance.get(); }

void Runner_SceneManager::Awake() {
    gInstance.Register(this);
    RoadBed::SetUpLayers();
    const LevelData* level = RunManager::level;
    // RunManager::Awake falls back on the same level, so road and race agree whichever of the two
    // wakes first.
    if (!level) level = &LevelData::CurrentLevel();
    Build(*level);
}

void Runner_SceneManager::OnDestroy() {
    gInstance.Forget(this);
}

void Runner_SceneManager::Build(const LevelData& level) {
    if (mBuilt) return;
    mBuilt = true;
    mBoss = level.type == LevelData::LEVELTYPE::BOSS;
    const int n = level.OverGroupLength();
    if (mBoss) {
        const int m = std::max(BOSS_MIN_SCENERY, n);
        for (int k = 0; k < m; ++k) {
            GameObject* road = BuildScenery(level, k);
            if (!road) continue;
            roadList.emplace_back(road);
            if (k >= BOSS_TRAFFIC_FROM) PlaceBossTraffic(road);
        }
    } else {
        for (int k = 0; k < n; ++k) {
            const LevelData::SectionList* names =
                level.overGroups && k < static_cast<int>(level.overGroups->size()) ? (*level.overGroups)[k] : nullptr;
            Runner_Chunk* chunk = BuildContent(names, k);
            // Every k gets an entry here, even without content, so the index is the section
            // number. roadList skips pieces that could not be made, so its indices can differ.
            chunkList.emplace_back(chunk);
            if (GameObject* road = BuildScenery(level, k)) roadList.emplace_back(road);
            barrierCount += chunk->barrierCount();
        }
    }
    if (!roadList.empty()) lastChunk = roadList.back();
}

GameObject* Runner_SceneManager::BuildScenery(const LevelData& level, int k) {
    const int entries = level.roadGroups ? static_cast<int>(level.roadGroups->size()) : 0;
    if (entries == 0) {
        Log::Error("Runner_SceneManager: level has no road groups; section {} has no scenery", k);
        return nullptr;
    }
    const LevelData::SectionList* theme = (*level.roadGroups)[RoadPicking::SceneryEntry(level.roadType, k, entries)];
    const std::string name = theme ? RoadPicking::PickName(*theme) : std::string{};
    if (name.empty()) {
        Log::Error("Runner_SceneManager: road group of section {} names no scenery", k);
        return nullptr;
    }
    GameObject* road = InstantiateResource(RoadPicking::SceneryResourcePath(name), transform());
    if (!road) return nullptr;
    road->transform()->setLocalPosition({0.0f, 0.0f, SectionStartZ(k)});
    // The piece has to stand at its final place first, because its beds keep their world position
    // when they are unhooked.
    KeepBedsShown(road);
    return road;
}

Runner_Chunk* Runner_SceneManager::BuildContent(const LevelData::SectionList* names, int k) {
    GameObject* section = nullptr;
    if (!RoadPicking::IsEmptySection(names)) {
        const std::string name = RoadPicking::PickName(*names);
        section = InstantiateResource(RoadPicking::SectionResourcePath(name), transform());
        if (section && section->transform()->childCount() > 0) {
            GameObject* first = section->transform()->GetChild(0)->gameObject();
            // A road piece kept in the asset for editing; the scenery layer draws the road.
            if (first->name().rfind("Road_Section", 0) == 0) {
                // Destruction may take effect later, so the piece is detached first; otherwise
                // Setup below could still find its colliders among the section's children.
                first->transform()->SetParent(nullptr);
                Object::Destroy(first);
            }
        }
    }
    // An empty section still gets an object and a chunk: Build reads the chunk's barrierCount
    // without a null check.
    if (!section) section = GameObject::Create("overGroup" + std::to_string(k), transform());
    section->transform()->setLocalPosition({0.0f, 0.0f, SectionStartZ(k)});
    auto* chunk = section->AddComponent<Runner_Chunk>();
    chunk->Setup();
    return chunk;
}

void Runner_SceneManager::Update() {
    gInstance.Register(this);
    if (mBoss) RecycleBossScenery();
    const Camera* cam = Camera::main();
    ShowSceneryNear(cam ? cam->transform()->position().z : RoadUser::Z());
}

void Runner_SceneManager::ShowSceneryNear(float viewZ) {
    // Any overlap counts. With the viewer at z 100 the range is 40 to 420: section 0 (-50 to 150)
    // and section 2 (from 350) show, section 3 (from 550) does not.
    auto inSight = [viewZ](float start) {
        return start + CHUNKSIZE > viewZ - SCENERY_SHOWN_BEHIND && start < viewZ + SCENERY_SHOWN_AHEAD;
    };
    for (const auto& h : roadList) {
        GameObject* road = h.get();
        if (!road) continue;
        const bool shown = inSight(road->transform()->position().z);
        if (road->activeSelf() != shown) road->SetActive(shown);
    }
    for (const auto& h : chunkList)
        if (Runner_Chunk* chunk = h.get()) chunk->SetDrawn(inSight(chunk->transform()->position().z));
}

// A piece's bed lives beside it, under the road builder, so that hiding the piece out of
// sight leaves what was knocked over there lying on the road; it moves with its piece.
void Runner_SceneManager::KeepBedsShown(GameObject* piece) {
    // Reparenting changes the piece's child list, so the beds are gathered before any is moved.
    // Each localPosition is read before SetParent, while it is still relative to the piece, which
    // is the form DestroyChunk needs.
    std::vector<Transform*> beds;
    for (Transform* part : piece->transform()->children())
        if (part->gameObject()->layer() == RoadBed::LAYER) beds.push_back(part);
    for (Transform* bed : beds) {
        mBeds.push_back({piece, bed->gameObject(), bed->localPosition()});
        bed->SetParent(transform(), true);
    }
}

void Runner_SceneManager::PlaceBossTraffic(GameObject* road) {
    static constexpr float kLanes[] = {-4.0f, 0.0f, 4.0f};
    GameObject* truck = InstantiateResource(BOSS_TRUCK, road->transform());
    if (!truck) return;
    // Relies on the integer Range leaving out its upper bound, as index 3 would be past the last
    // lane.
    const float x = kLanes[Random::Range(0, 3)];
    truck->transform()->setLocalPosition({x, 0.0f, Random::Range(40.0f, 160.0f)});
    if (Collider* c = truck->GetComponent<Collider>()) truck->AddComponent<BarrierInfo>()->Init(c->bounds().size());
}

void Runner_SceneManager::RecycleBossScenery() {
    const float userZ = RoadUser::Z();
    for (const auto& h : roadList) {
        GameObject* road = h.get();
        // Piece 0 starts at z -50, so it moves once the user passes 350. With ten pieces the last
        // one starts at 1750, and piece 0 goes to 1950.
        if (road && road->transform()->position().z < userZ - RECYCLE_BEHIND) {
            DestroyChunk(road);
            // Restart comes after the move, because a truck's home is worked out from where its
            // piece now stands. The search takes in inactive trucks, since a finished one has
            // hidden itself.
            for (RoadTraffic* truck : road->GetComponentsInChildren<RoadTraffic>(true)) truck->Restart();
            return;
        }
    }
}

void Runner_SceneManager::DestroyChunk(GameObject* moveElement) {
    if (!moveElement) return;
    GameObject* last = lastChunk.get();
    // A piece that is already the last stays put; measured from itself it would jump 200 units and
    // leave a gap.
    if (last && last != moveElement) {
        const Vec3 lp = last->transform()->position();
        const Vec3 p = moveElement->transform()->position();
        moveElement->transform()->setPosition({p.x, p.y, lp.z + CHUNKSIZE});
        for (const Bed& b : mBeds)
            if (b.piece.get() == moveElement)
                if (GameObject* bed = b.bed.get()) bed->transform()->setPosition(moveElement->transform()->TransformPoint(b.local));
    }
    lastChunk = moveElement;
}

// A boss road has an empty chunkList, so nothing happens there.
void Runner_SceneManager::ClearChunks() {
    const float userZ = RoadUser::Z();
    for (const auto& h : chunkList)
        if (Runner_Chunk* chunk = h.get()) chunk->ClearBarriers(userZ);
}

}  // namespace kr
