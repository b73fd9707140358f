// Every resource the race loads by name exists: road sections and scenery of every level
// (progression and challenge), motors, riders, held weapons, the finish gate, the rocket
// item and the racer card. A failure lists every missing name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/level_data.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"
#include "game/race/road/road_picking.h"
#include "game/race/road/runner_chunk.h"

namespace kr {
namespace {

// Gathers the names into a set, so a section shared by several levels is loaded and reported once.
std::set<std::string> RaceResourceNames() {
    std::set<std::string> names{"Finish/finish", "Others/RacerCard", Runner_Chunk::ROCKET_MODEL};
    auto addLevels = [&](const std::vector<LevelData>& levels) {
        for (const LevelData& level : levels) {
            // The group pointer, each list in it and each name may be absent; a null or an empty
            // string stands for nothing to load and is skipped.
            if (level.overGroups)
                for (const LevelData::SectionList* list : *level.overGroups)
                    if (list)
                        for (const std::string& n : *list)
                            if (!n.empty()) names.insert(RoadPicking::SectionResourcePath(n));
            // The two groups go through different path functions: overGroups hold road sections,
            // roadGroups hold scenery.
            if (level.roadGroups)
                for (const LevelData::SectionList* list : *level.roadGroups)
                    if (list)
                        for (const std::string& n : *list)
                            if (!n.empty()) names.insert(RoadPicking::SceneryResourcePath(n));
        }
    };
    addLevels(LevelData::datas());
    addLevels(LevelData::challenges());
    for (const StoreObject* m : MotorData::datas()) names.insert("Moto/Run/" + m->prefabName);
    for (const StoreObject* r : RideData::datas()) names.insert("Rider/" + r->prefabName);
    for (const StoreObject* w : WeaponData::datas()) names.insert("Weapon/Take/" + w->prefabName);
    // The rocket is not part of WeaponData::datas(), so the loop above misses it.
    names.insert("Weapon/Take/" + WeaponData::rocket()->prefabName);
    return names;
}

TEST(RaceContent, EveryResourceTheRaceNamesLoads) {
    TempDataDir data;
    Engine::Init({});
    const std::set<std::string> names = RaceResourceNames();
    // Guards against a nearly empty set, with which the loop below would pass without proving
    // much.
    ASSERT_GT(names.size(), 40u);
    std::string missing;
    int missingCount = 0;
    for (const std::string& n : names) {
        // Load is tried just for names that exist, so a resource that is present but does not load
        // counts as missing too.
        if (!Resources::Exists(n) || !Resources::Load(n)) {
            missing += "\n  " + n;
            ++missingCount;
        }
    }
    // Checked once after the loop, so one run reports all the gaps instead of stopping at the
    // first.
    EXPECT_EQ(missingCount, 0) << missingCount << " of " << names.size() << " race resources are missing:" << missing;
    Engine::Shutdown();
}

}  // namespace
}  // namespace kr
