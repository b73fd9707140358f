#pragma once
// How the road builder turns a level's lists into resource names: which scenery entry a
// section takes, which content name it draws, and where that name's prefab lives.
// Every random draw goes through the engine's Random, so a seeded run lays the same road.
#include <string>
#include <string_view>

#include "game/data/level_data.h"

namespace kr {

namespace RoadPicking {

// Where scenery and content prefabs live under the resources folder.
inline constexpr const char* SCENERY_FOLDER = "GroupRoad/";

// The entry of roadGroups that section k uses: k mod count in a sequence, a random entry
// on a loop. 0 when there are no entries.
int SceneryEntry(LevelData::ROADTYPE type, int k, int entryCount);

// A uniformly random element of a name list; "" for an empty list.
std::string PickName(const LevelData::SectionList& names);

// True when the list gives an empty section: null, no names, or one empty name.
bool IsEmptySection(const LevelData::SectionList* names);

// "Group" + the name up to its first "_" + "/" + name: Barrier_Less_1 lives at
// GroupBarrier/Barrier_Less_1.
std::string SectionResourcePath(std::string_view name);

// "GroupRoad/" + name.
std::string SceneryResourcePath(std::string_view name);

}  // namespace RoadPicking

}  // namespace kr
