/*
 * Works out what a race pays once, in the constructor, and writes the sums as JSON. Every reward
 * field is filled on each level, but the total takes only those that count there: kill and
 * standing coins on NORMAL, diamonds on DIAMOND, a fixed sum on BOSS, nothing on CHALLENGE.
 * success is stored without changing any sum.
 */
#include "game/race/level_result.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/core/runner_const.h"

namespace kr {

LevelResult::LevelResult(LevelData::LEVELTYPE type, bool ok, const Tally& tally)
    : leveltype(type), success(ok), standing(tally.standing), kills(tally.kills) {
    // standing counts from zero: 0 earns the full first-place coins, 2 earns them less two steps.
    standingReward = RunnerConst::STANDING_REWARD_COIN_1ST - RunnerConst::STANDING_REWARD_COIN_STEP * standing;
    killReward = RunnerConst::KILL_REWARD_COIN * kills;
    powers = 1;
    diamondReward = tally.diamonds + RunnerConst::TREASURE_BOX_DIAMOND * tally.boxes;
    // On a boss level the fixed reward replaces the diamonds picked up and the boxes.
    if (type == LevelData::LEVELTYPE::BOSS) diamondReward = RunnerConst::BOSS_REWARD_DIAMOND;
    switch (type) {
        case LevelData::LEVELTYPE::NORMAL: totalReward = killReward + standingReward; break;
        case LevelData::LEVELTYPE::DIAMOND: totalReward = diamondReward; break;
        case LevelData::LEVELTYPE::BOSS: totalReward = RunnerConst::BOSS_REWARD_DIAMOND; break;
        case LevelData::LEVELTYPE::CHALLENGE: totalReward = 0; break;
    }
    doubleCount = Random::Range(RunnerConst::ADS_DOUBLE_MIN, RunnerConst::ADS_DOUBEL_MAX);
}

const char* LevelTypeName(LevelData::LEVELTYPE type) {
    switch (type) {
        case LevelData::LEVELTYPE::NORMAL: return "NORMAL";
        case LevelData::LEVELTYPE::DIAMOND: return "DIAMOND";
        case LevelData::LEVELTYPE::BOSS: return "BOSS";
        case LevelData::LEVELTYPE::CHALLENGE: return "CHALLENGE";
    }
    return "UNKNOWN";
}

std::string LevelResult::ToJson() const {
    // ordered_json keeps insertion order, so this sequence is the printed one.
    nlohmann::ordered_json j;
    j["leveltype"] = LevelTypeName(leveltype);
    j["success"] = success;
    j["standing"] = standing;
    j["standingReward"] = standingReward;
    j["kills"] = kills;
    j["killReward"] = killReward;
    j["powers"] = powers;
    j["diamondReward"] = diamondReward;
    j["totalReward"] = totalReward;
    j["doubleCount"] = doubleCount;
    return j.dump();
}

}  // namespace kr
