#pragma once
// Runner_SceneManager: lays the road of the current level when the race scene loads.
//
// The road is cut into sections of CHUNKSIZE units along +z; section k starts at
// z = CHUNKSIZE k - STARTOFFSET. Each section has a content group (a Runner_Chunk built
// from "Group<Kind>/<Name>") and a scenery group ("GroupRoad/<Name>"), both picked from
// the level's lists. A boss level has no content and recycles its scenery ahead of the
// user for ever.
//
//   Runner_SceneManager::get()->chunkList      // content sections in road order
//   Runner_SceneManager::get()->ClearChunks(); // before a revive: drop what lies behind
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/level_data.h"
#include "game/race/road/runner_chunk.h"

namespace kr {

class Runner_SceneManager final : public Component {
    KR_COMPONENT(Runner_SceneManager)
public:
    static constexpr float CHUNKSIZE = 200.0f;
    static constexpr float STARTOFFSET = 50.0f;
    // Boss scenery this far behind the user moves ahead.
    static constexpr float RECYCLE_BEHIND = 400.0f;
    // Scenery pieces a boss road keeps at least.
    static constexpr int BOSS_MIN_SCENERY = 10;
    // The boss road's oncoming trucks: one on every piece from this one on, on a random
    // lane somewhere along it; they come round again with their piece.
    static constexpr const char* BOSS_TRUCK = "Road/BossTruck";
    static constexpr int BOSS_TRAFFIC_FROM = 2;
    static const Vec3 moveVector;
    // Scenery is shown only from this far behind the viewer to this far ahead: beyond the
    // fog a piece adds nothing to the picture but still costs the renderer its meshes.
    static constexpr float SCENERY_SHOWN_BEHIND = 60.0f;
    static constexpr float SCENERY_SHOWN_AHEAD = 320.0f;

    Runner_SceneManager() = default;
    // A copy starts unbuilt and lays its own road.
    Runner_SceneManager(const Runner_SceneManager& other);
    ~Runner_SceneManager() override;

    // The live road builder (not one being destroyed): see SceneSingleton.
    static Runner_SceneManager* get();

    std::vector<Handle<Runner_Chunk>> chunkList;
    std::vector<Handle<GameObject>> roadList;
    Handle<GameObject> lastChunk;
    int barrierCount = 0;
    int TotalBarriersCount() const { return barrierCount; }

    // Lays the race controller's level (the catalogue's current one before it is set).
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Lays the road of a level. Called once when the scene loads; a second call does nothing.
    void Build(const LevelData& level);
    bool built() const { return mBuilt; }

    // Moves a scenery object to CHUNKSIZE beyond lastChunk (same x and y) and makes it the
    // last one.
    void DestroyChunk(GameObject* moveElement);
    // Clears what lies behind the user on every content section.
    void ClearChunks();

    static float SectionStartZ(int k) { return CHUNKSIZE * static_cast<float>(k) - STARTOFFSET; }

    // Shows the scenery pieces that overlap [viewZ - SCENERY_SHOWN_BEHIND,
    // viewZ + SCENERY_SHOWN_AHEAD] and hides the rest; content sections outside that range
    // keep working but are not drawn. Runs every frame from the main camera's z (the
    // user's without a camera).
    void ShowSceneryNear(float viewZ);


private:
    void KeepBedsShown(GameObject* piece);
    struct Bed {
        Handle<GameObject> piece, bed;
        Vec3 local;  // its place on the piece
    };
    std::vector<Bed> mBeds;
    GameObject* BuildScenery(const LevelData& level, int k);
    Runner_Chunk* BuildContent(const LevelData::SectionList* names, int k);
    void RecycleBossScenery();
    void PlaceBossTraffic(GameObject* road);

    bool mBuilt = false;
    bool mBoss = false;
};

}  // namespace kr
