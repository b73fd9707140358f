/*
 * Spends the wallet in two greedy loops, first diamonds on locked items, then coins on upgrades,
 * and reports what the garage holds afterwards. Each pass buys at most one thing and looks at the
 * catalogues and current items afresh, as a purchase changes them. A pass that buys nothing ends
 * its loop, so a refused payment cannot repeat forever.
 */
#include "game/screens/career_spend.h"

#include <fmt/format.h>

#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/screens/page_store.h"

namespace KVL7 {

using namespace kr;

namespace {

// The first locked item of the catalogue that diamonds can buy, or null.
const StoreObject* NextForDiamonds(const std::vector<StoreObject*>& items) {
    for (const StoreObject* item : items)
        if (item->IsLocked() && !UnlocksByVideoOnly(*item)) return item;
    return nullptr;
}

int Owned(const std::vector<StoreObject*>& items) {
    int n = 0;
    for (const StoreObject* item : items) n += item->IsLocked() ? 0 : 1;
    return n;
}

}  // namespace

// Unlocking must come before upgrading: a bought item becomes the current one, and the coins then
// go to it.
CareerSpend SpendLikeAPlayer() {
    CareerSpend spent;
    // Diamonds first: a new item is worth more than a level of the old one.
    for (bool bought = true; bought;) {
        bought = false;
        const StoreObject* weapon = NextForDiamonds(WeaponData::datas());
        const StoreObject* motor = NextForDiamonds(MotorData::datas());
        // The cheaper of the two candidates wins and a tie goes to the weapon: a weapon at 50 and
        // a motor at 40 give the motor. With one catalogue exhausted the other's candidate stands
        // alone, and with both exhausted next is null.
        const StoreObject* next = !weapon ? motor : !motor ? weapon : weapon->unlockDiamond <= motor->unlockDiamond ? weapon : motor;
        if (next && GameSettings::CountDiamond() >= next->unlockDiamond && next->UnlockByDiamond()) {
            if (next->objType == StoreObject::ObjectType::MOTOR)
                MotorData::SetCurrentMotorIndex(next->id);
            else
                WeaponData::SetCurrentWeaponIndex(next->id);
            ++spent.unlocks;
            bought = true;
        }
    }
    for (bool bought = true; bought;) {
        bought = false;
        const StoreObject* weapon = WeaponData::CurrentWeapon();
        const StoreObject* motor = MotorData::CurrentMotor();
        const StoreObject* cheaper = nullptr;
        // Items at full power drop out, and the strict comparison leaves a tie with the weapon.
        // When both are at full power, cheaper stays null and the loop ends.
        for (const StoreObject* item : {weapon, motor})
            if (item && !item->IsPowerMax() && (!cheaper || item->UpgradeCoin() < cheaper->UpgradeCoin())) cheaper = item;
        if (cheaper && GameSettings::CountCoin() >= cheaper->UpgradeCoin() && cheaper->UpgradeByCoin()) {
            ++spent.upgrades;
            bought = true;
        }
    }
    return spent;
}

std::string GarageJsonFields() {
    const StoreObject* weapon = WeaponData::CurrentWeapon();
    const StoreObject* motor = MotorData::CurrentMotor();
    // Levels count from 0 in the store and from 1 in the line, so a printed 0 means that there is
    // no current item.
    return fmt::format(R"("weapon": "{}", "weaponLevel": {}, "motor": "{}", "motorLevel": {}, "weaponsOwned": {}, )"
                       R"("motorsOwned": {})",
                       weapon ? weapon->name : "", weapon ? weapon->PowerLevel() + 1 : 0, motor ? motor->name : "",
                       motor ? motor->PowerLevel() + 1 : 0, Owned(WeaponData::datas()), Owned(MotorData::datas()));
}

}  // namespace KVL7
