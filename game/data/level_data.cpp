/*
 * Turns stored progress into a playable level and answers questions about that level's road and
 * opponents. A level measures its road once, at construction, from its over-group list.
 * CurrentLevel and ChallengeLevel read a persisted index, fold it into the range of the table that
 * Catalogue holds, and return a reference into that table. Opponents are kept as bare indexes and
 * become store objects only when AIInfo looks them up in the motor, weapon and rider catalogues.
 */
#include "game/data/level_data.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/data/level_catalogue.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "engine/core/random.h"
#include "game/data/weapon_data.h"

namespace kr {
namespace {

// Length of one road section; the road builder lays sections of this size.
constexpr float kSectionLength = 200.0f;

// The terminating null is counted too, since it is a position on the road: ten sections followed
// by a null give 11. Entries after the first null are ignored.
int CountOverGroups(const LevelData::OverGroups* overGroups) {
    if (!overGroups) return 0;
    for (size_t k = 0; k < overGroups->size(); ++k)
        if ((*overGroups)[k] == nullptr) return int(k) + 1;
    return int(overGroups->size());
}

// A boss road ignores its list. Otherwise the terminator adds no distance, so one entry is taken
// off: 11 entries give 10 * 200 = 2000.
float LengthOf(LevelData::LEVELTYPE type, const LevelData::OverGroups* overGroups) {
    if (type == LevelData::LEVELTYPE::BOSS) return LevelData::BOSS_LENGTH;
    return float(CountOverGroups(overGroups) - 1) * kSectionLength;
}

}  // namespace

StoreObject* LevelData::AIInfo::Motor() const { return MotorData::GetMotor(motorID); }
StoreObject* LevelData::AIInfo::Weapon() const { return WeaponData::GetWeapon(weaponID); }
StoreObject* LevelData::AIInfo::Rider() const { return RideData::GetRider(riderID); }

// The length is computed from the parameter overGroups_, not the member: members are initialised
// in declaration order, and overGroups comes after length. The tables are kept by pointer, so they
// must outlive the level.
LevelData::LevelData(LEVELTYPE type_, std::string map_, const OverGroups* overGroups_, ROADTYPE roadType_,
                     const RoadGroups* roadGroups_, const AISlots* aiList_)
    : type(type_),
      map(std::move(map_)),
      length(LengthOf(type_, overGroups_)),
      overGroups(overGroups_),
      roadGroups(roadGroups_),
      roadType(roadType_),
      aiList(aiList_) {}

int LevelData::OverGroupLength() const { return CountOverGroups(overGroups); }

const LevelData::AIInfo* LevelData::RandomAI(int index) const {
    // The order matters: each test guards the next one, from the list itself to the index range,
    // the slot's pointer and finally the tier's contents.
    if (!aiList || index < 0 || index >= int(aiList->size()) || !(*aiList)[size_t(index)] ||
        (*aiList)[size_t(index)]->empty()) {
        Log::Error("LevelData.RandomAI: no opponent tier for AI slot {}", index);
        return nullptr;
    }
    const AITier& tier = *(*aiList)[size_t(index)];
    return tier[size_t(Random::Range(0, int(tier.size())))];
}

const LevelCatalogue& LevelData::Catalogue() {
    // A function-local static is built on the first call, so use by other static initialisers does
    // not depend on link order.
    static const LevelCatalogue catalogue;
    return catalogue;
}

const std::vector<LevelData>& LevelData::datas() { return Catalogue().datas; }
const std::vector<LevelData>& LevelData::challenges() { return Catalogue().challenges; }

int LevelData::CurrentIndex() { return Prefs::Current().GetInt(KEY_LEVEL_INDEX, 0); }
void LevelData::SetCurrentIndex(int value) { Prefs::Current().SetInt(KEY_LEVEL_INDEX, value); }
int LevelData::ChallengeState() { return Prefs::Current().GetInt(KEY_CHALLENGE_STATE, 0); }
void LevelData::SetChallengeState(int value) { Prefs::Current().SetInt(KEY_CHALLENGE_STATE, value); }
int LevelData::ChallengeIndex() { return Prefs::Current().GetInt(KEY_CHALLENGE_INDEX, 0); }
void LevelData::SetChallengeIndex(int value) { Prefs::Current().SetInt(KEY_CHALLENGE_INDEX, value); }
int LevelData::ChallengeChance() { return Prefs::Current().GetInt(KEY_CHALLENGE_CHANCE, 0); }
void LevelData::SetChallengeChance(int value) { Prefs::Current().SetInt(KEY_CHALLENGE_CHANCE, value); }

const LevelData& LevelData::CurrentLevel() {
    int i = CurrentIndex();
    if (i < 0) {
        // Only a damaged store can hold this; play the first level rather than index out.
        Log::Error("LevelData.CurrentLevel: stored level index {} is negative; using level 0", i);
        i = 0;
    }
    const auto& levels = datas();
    if (i < PROGRESSION_COUNT) return levels[size_t(i)];
    // From index 20 on only the last digit counts: 20 gives level 10, 27 gives level 17 and 30
    // gives level 10 again.
    return levels[size_t(10 + i % 10)];
}

const LevelData& LevelData::ChallengeLevel() {
    const int i = ChallengeIndex();
    // In C++ the remainder keeps the sign of i, so it is shifted and reduced again: -1 becomes -1,
    // then 8, then 8, while 10 becomes 1.
    const int step = ((i % CHALLENGE_COUNT) + CHALLENGE_COUNT) % CHALLENGE_COUNT;
    return challenges()[size_t(step)];
}

}  // namespace kr
