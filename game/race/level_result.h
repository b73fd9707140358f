#pragma once
// LevelResult: the reward summary of one ended race, posted with GAME_OVER and read by the
// result screens. Built once, from the level and the user's racer's counters.
#include <string>
#include "game/data/level_data.h"

namespace kr {

class LevelResult {
public:
    // What the racer reports at the end; kept apart from Runner_Player so the sums can be
    // checked on their own.
    struct Tally {
        int standing = 0;
        int kills = 0;
        int diamonds = 0;
        int boxes = 0;
    };

    LevelResult(LevelData::LEVELTYPE type, bool success, const Tally& tally);

    LevelData::LEVELTYPE leveltype = LevelData::LEVELTYPE::NORMAL;
    bool success = false;
    int standing = 0;
    int standingReward = 0;
    int kills = 0;
    int killReward = 0;
    int powers = 1;
    int diamondReward = 0;
    int totalReward = 0;
    int doubleCount = 2;

    int DoubleTotalReward() const { return totalReward * doubleCount; }

    // One line of JSON, the form headless races print.
    std::string ToJson() const;
};

const char* LevelTypeName(LevelData::LEVELTYPE type);

}  // namespace kr
