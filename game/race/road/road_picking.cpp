/*
 * Turns level lists into entry indexes, names and resource paths, taking a section's folder from
 * its name's own prefix.
 */
#include "game/race/road/road_picking.h"

#include "engine/core/random.h"

namespace kr::RoadPicking {

int SceneryEntry(LevelData::ROADTYPE type, int k, int entryCount) {
    if (entryCount <= 0) return 0;
    // The second modulo keeps a negative k in range: with 4 entries, k = -1 gives -1, then 3.
    if (type == LevelData::ROADTYPE::SEQUENCE) return ((k % entryCount) + entryCount) % entryCount;
    return Random::Range(0, entryCount);
}

std::string PickName(const LevelData::SectionList& names) {
    if (names.empty()) return {};
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

bool IsEmptySection(const LevelData::SectionList* names) {
    if (!names || names->empty()) return true;
    // Several names count as filled even if some are empty, so PickName can still draw an empty
    // one.
    return names->size() == 1 && names->front().empty();
}

std::string SectionResourcePath(std::string_view name) {
    const size_t cut = name.find('_');
    // With no underscore the whole name is the kind: Bridge gives GroupBridge/Bridge.
    const std::string_view kind = cut == std::string_view::npos ? name : name.substr(0, cut);
    std::string path = "Group";
    path.append(kind);
    path.push_back('/');
    path.append(name);
    return path;
}

std::string SceneryResourcePath(std::string_view name) { return std::string(SCENERY_FOLDER) + std::string(name); }

}  // namespace kr::RoadPicking
