/*
 * Combines an item's fixed definition with its stored progress to give levels, prices, power
 * values and display texts. LevelRow clamps the stored level before it indexes the upgrade table.
 * Changes that cost coins, diamonds or watched videos open a transaction first, write the payment
 * or count together with the new state, and report success only after Commit.
 */
#include "game/data/store_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"

namespace kr {

StoreObject::StoreObject(Def def)
    : id(def.id),
      objType(def.objType),
      name(std::move(def.name)),
      prefabName(std::move(def.prefabName)),
      classType(def.classType),
      attr1(def.attr1),
      attr2(def.attr2),
      actions(std::move(def.actions)),
      hit(std::move(def.hit)),
      distance(def.distance),
      coolTime(def.coolTime),
      sound(def.sound),
      unlockDiamond(def.unlockDiamond),
      unlockAds(def.unlockAds),
      levels(std::move(def.levels)) {}

// The stored flag is 1 for unlocked, so a missing key reads as locked.
bool StoreObject::IsLocked() const { return Prefs::Current().GetInt(IsLockedKey(), 0) == 0; }
void StoreObject::SetIsLocked(bool locked) const { Prefs::Current().SetInt(IsLockedKey(), locked ? 0 : 1); }
int StoreObject::AdsCount() const { return Prefs::Current().GetInt(AdsCountKey(), 0); }
void StoreObject::SetAdsCount(int count) const { Prefs::Current().SetInt(AdsCountKey(), count); }
int StoreObject::PowerLevel() const { return Prefs::Current().GetInt(PowerLevelKey(), 0); }
void StoreObject::SetPowerLevel(int level) const { Prefs::Current().SetInt(PowerLevelKey(), level); }

// Needs a non-empty table: with no rows LEVEL_MAX() - 1 is -1, which is why PowerValue and
// UpgradeCoin test levels.empty() first. With 5 rows a stored 7 gives row 4 and a stored -2 gives
// row 0; the stored number itself is left unchanged.
int StoreObject::LevelRow() const {
    const int level = PowerLevel();
    if (level >= 0 && level < LEVEL_MAX()) return level;
    Log::Error("StoreObject {}: stored level {} is outside 0..{}; using the nearest", name, level, LEVEL_MAX() - 1);
    return level < 0 ? 0 : LEVEL_MAX() - 1;
}

int StoreObject::PowerValue() const { return levels.empty() ? 0 : levels[size_t(LevelRow())][0]; }
int StoreObject::UpgradeCoin() const { return levels.empty() ? 0 : levels[size_t(LevelRow())][1]; }

int StoreObject::PowerMax() const {
    switch (objType) {
        case ObjectType::WEAPON: return WeaponData::POWER_MAX;
        case ObjectType::MOTOR: return MotorData::POWER_MAX;
        case ObjectType::RIDER: return RideData::POWER_MAX;
    }
    return RideData::POWER_MAX;
}

void StoreObject::UpgradeNow() const {
    const int level = PowerLevel();
    // With 5 rows, level 3 becomes 4 and level 4 stays; with an empty table a stored 0 is not
    // raised either.
    if (level < LEVEL_MAX() - 1) SetPowerLevel(level + 1);
}

bool StoreObject::UpgradeByCoin() const {
    // Read before UpgradeNow, because the price belongs to the row of the level being left.
    const int price = UpgradeCoin();
    if (GameSettings::CountCoin() < price) return false;
    {
        // The inner block closes the transaction before the message goes out, so listeners refresh
        // only after a successful commit.
        Prefs::Transaction paid(Prefs::Current());
        GameSettings::SubCountCoin(price);
        UpgradeNow();
        if (!paid.Commit()) return false;
    }
    // The title bar shows the wallet; a scene without a bus has nothing to refresh.
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
    return true;
}

void StoreObject::UnlockNow() const { SetIsLocked(false); }

bool StoreObject::UnlockByDiamond() const {
    Prefs::Transaction paid(Prefs::Current());
    // Leaving here drops the transaction without a Commit, and UnlockNow is not reached.
    if (!GameSettings::SubCountDiamond(unlockDiamond)) return false;
    UnlockNow();
    return paid.Commit();
}

bool StoreObject::UnlockByAds() const {
    Prefs::Transaction watched(Prefs::Current());
    const int count = AdsCount() + 1;
    SetAdsCount(count);
    const bool unlocked = count >= unlockAds;
    if (unlocked) UnlockNow();
    // Commit stands first so that the count is kept even while the item stays locked; the other
    // way round, && would skip it. With unlockAds 3 and a stored 1, this call saves 2 and returns
    // false; the next saves 3, unlocks and returns true.
    return watched.Commit() && unlocked;
}

std::string StoreObject::AtrributeName() const {
    if (objType == ObjectType::MOTOR) {
        if (attr1 == MotorData::POWERTYPE_ACC) return fmt::format("Accelerate for {}s", attr2);
        if (attr1 == MotorData::POWERTYPE_INVINCIBLE) return fmt::format("Invincible for {}s", attr2);
        return {};
    }
    switch (attr1) {
        case 0: return "SINGLE";
        case 1: return "GROUP";
        case 2: return "RANGED";
        default: return {};
    }
}

std::string StoreObject::AttributeIcon() const {
    // Guards the array index below. Outside motors the icon numbers do not follow attr1: 1 gives
    // store_icon3 and 2 gives store_icon2.
    if (attr1 < 0 || attr1 > 2) return {};
    static const char* const motorIcons[] = {"store_icon4", "store_icon5", "store_icon6"};
    // The first name has a space in it: that is the sprite's name in the atlas.
    static const char* const otherIcons[] = {"store_ icon1", "store_icon3", "store_icon2"};
    return objType == ObjectType::MOTOR ? motorIcons[attr1] : otherIcons[attr1];
}

std::string_view StoreObject::ClassName() const {
    switch (classType) {
        case ClassType::COMMON: return "COMMON";
        case ClassType::RARE: return "RARE";
        case ClassType::EPIC: return "EPIC";
        case ClassType::SPECIAL: return "SPECIAL";
    }
    return "COMMON";
}

}  // namespace kr
