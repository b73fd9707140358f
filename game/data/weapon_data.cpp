/*
 * Builds the weapon catalogue from a constant table, keeps the index of the equipped weapon in the
 * preferences and creates weapon models in the scene. Table rows become Defs and then store
 * objects on first use. The rocket launcher is a separate static object, reachable only through
 * rocket(), so it takes no part in the catalogue's list, count or index lookup. CreateWeapon works
 * from a store object instead of an index, and so serves both kinds.
 */
#include "game/data/weapon_data.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "game/data/catalogue.h"
#include "game/data/upgrade_table.h"

namespace kr {
namespace {

using OT = StoreObject::ObjectType;
using CT = StoreObject::ClassType;
using CS = CostSchedule;

// Comma-separated action names shared by the short weapons; each is one possible attack. Keep the
// list free of spaces, as a splitter may take them as part of a name.
const char* const kShortMelee = "Attack1,Attack2,Attack3,Attack4";
const char* const kLongMelee = "Attack5,Attack6,Attack7,Attack8";

// The table below fills these fields by position, so a new field needs a new column at the same
// place in each row. attr1 is the attack kind: 0 single, 1 group, 2 ranged.
struct Row {
    const char* name;
    const char* prefab;
    CT cls;
    int attr1, attr2;
    float distance, coolTime;
    int sound, unlockDiamond, unlockAds;
    const char* actions;
    const char* hit;
    int start, step;
    CS schedule;
};

// clang-format off
const Row kWeapons[] = {
    {"Boot",         "Weapon_shoe",     CT::COMMON,  0, 1,  1.5f, 0.0f, 1, 0,    0,   "Kick",     "BeHit2", 40,  10, CS::S5a},
    {"Baseball Bat", "Weapon_Short_01", CT::COMMON,  0, 1,  2.0f, 0.0f, 1, 90,   2,   kShortMelee, "BeHit2", 60,  10, CS::S5},
    {"Tupid",        "Weapon_Short_02", CT::COMMON,  0, 1,  2.0f, 0.0f, 1, 180,  4,   kShortMelee, "BeHit2", 120, 10, CS::S5},
    {"Lucille",      "Weapon_Short_03", CT::RARE,    0, 1,  2.5f, 0.0f, 1, 420,  8,   kShortMelee, "BeHit2", 140, 10, CS::S10},
    {"Steel Pipe",   "Weapon_Long_01",  CT::COMMON,  1, 1,  3.5f, 0.0f, 2, 240,  5,   kLongMelee,  "BeHit2", 160, 10, CS::S5},
    {"Shovel",       "Weapon_Long_02",  CT::RARE,    1, 1,  3.5f, 0.0f, 2, 540,  11,  kLongMelee,  "BeHit2", 180, 10, CS::S10},
    {"Revolver",     "Weapon_Gun01_01", CT::COMMON,  2, 5,  15.f, 1.0f, 0, 300,  6,   "Shoot1",   "BeHit2", 200, 10, CS::S5},
    {"Hunter",       "Weapon_Gun02_01", CT::RARE,    2, 1,  13.f, 1.5f, 0, 720,  14,  "Shoot2",   "BeHit2", 240, 10, CS::S10},
    {"Pan",          "Weapon_Short_04", CT::RARE,    0, 1,  2.0f, 0.0f, 1, 810,  16,  kShortMelee, "BeHit2", 270, 10, CS::S10},
    {"Assasin",      "Weapon_Short_05", CT::EPIC,    0, 1,  1.5f, 0.0f, 1, 1800, 36,  kShortMelee, "BeHit3", 300, 10, CS::S15},
    {"Eagle",        "Weapon_Gun01_02", CT::SPECIAL, 2, 5,  15.f, 1.0f, 0, 3510, 70,  "Shoot1",   "BeHit3", 350, 15, CS::S20},
    {"Assault",      "Weapon_Gun03_01", CT::RARE,    2, 9,  18.f, 1.5f, 0, 1110, 22,  "Shoot3",   "BeHit3", 370, 10, CS::S10},
    {"Raider",       "Weapon_Gun02_02", CT::EPIC,    2, 1,  13.f, 1.5f, 0, 2400, 48,  "Shoot2",   "BeHit3", 400, 10, CS::S15},
    {"Stop",         "Weapon_Long_03",  CT::RARE,    1, 1,  3.5f, 0.0f, 2, 1350, 27,  kLongMelee,  "BeHit3", 450, 10, CS::S10},
    {"Muramasa",     "Weapon_Long_04",  CT::EPIC,    1, 1,  3.5f, 0.0f, 2, 3000, 60,  kLongMelee,  "BeHit3", 500, 10, CS::S15},
    {"Conqueror",    "Weapon_Gun03_02", CT::SPECIAL, 2, 9,  18.f, 1.5f, 0, 6000, 120, "Shoot3",   "BeHit3", 600, 15, CS::S20},
    {"Sniper",       "Weapon_Gun04_01", CT::EPIC,    2, 1,  21.f, 2.0f, 0, 3720, 74,  "Shoot4",   "BeHit3", 620, 10, CS::S15},
    {"Destroyer",    "Weapon_Gun04_02", CT::EPIC,    2, 1,  21.f, 2.0f, 0, 3900, 78,  "Shoot4",   "BeHit3", 650, 10, CS::S15},
    {"Death",        "Weapon_Long_05",  CT::EPIC,    1, 1,  4.0f, 0.0f, 2, 4200, 84,  kLongMelee,  "BeHit3", 700, 10, CS::S15},
    {"Gatling",      "Weapon_Gun05_01", CT::SPECIAL, 2, 20, 18.f, 2.0f, 0, 7500, 150, "Shoot5",   "BeHit3", 750, 15, CS::S20},
};
// clang-format on

StoreObject::Def ToDef(int id, const Row& r) {
    // Fields are copied by name, so Row and Def may order theirs differently. A field left out
    // here would silently keep its Def default.
    StoreObject::Def d;
    // The id is the row's position. The saved weapon choice and AIInfo::weaponID use the same
    // positions, so existing rows must keep their order.
    d.id = id;
    d.objType = OT::WEAPON;
    // The name is also the prefix of the preference keys, so renaming a weapon would lose the
    // player's unlock and level for it.
    d.name = r.name;
    d.prefabName = r.prefab;
    d.classType = r.cls;
    d.attr1 = r.attr1;
    d.attr2 = r.attr2;
    d.actions = r.actions;
    d.hit = r.hit;
    d.distance = r.distance;
    d.coolTime = r.coolTime;
    d.sound = r.sound;
    d.unlockDiamond = r.unlockDiamond;
    d.unlockAds = r.unlockAds;
    // Eagle, with start 350, step 15 and the 20-row S20 schedule, goes from 350 to 350 + 19 * 15 =
    // 635.
    d.levels = UpgradeTable(r.start, r.step, r.schedule);
    return d;
}

StoreCatalogue& Weapons() {
    // The conversion runs once, inside the static's initialiser; later calls return the same
    // catalogue, so pointers taken from it refer to the same objects.
    static StoreCatalogue catalogue([] {
        std::vector<StoreObject::Def> defs;
        for (size_t i = 0; i < std::size(kWeapons); ++i) defs.push_back(ToDef(int(i), kWeapons[i]));
        return defs;
    }());
    return catalogue;
}

}  // namespace

const std::vector<StoreObject*>& WeaponData::datas() { return Weapons().items(); }

// Returns the same launcher on each call. The static owns it, so callers must not delete the
// pointer.
StoreObject* WeaponData::rocket() {
    static StoreObject launcher([] {
        StoreObject::Def d;
        // The table's 20 rows take ids 0 to 19, so this is the first free id. Adding a row to the
        // table would give that weapon id 20 as well. GetWeapon(20) does not lead here, since the
        // launcher is not in the catalogue.
        d.id = 20;
        d.objType = OT::WEAPON;
        d.name = "Rocket";
        d.prefabName = "Weapon_Gun06_01";
        d.classType = CT::COMMON;
        d.attr1 = POWERTYPE_RANGED;
        d.attr2 = 1;
        d.actions = "Shoot6";
        d.hit = "BeHit3";
        d.distance = 50.0f;
        d.coolTime = 2.0f;
        d.sound = 0;
        // Five identical rows make the power 1000 and the upgrade cost 0 at any level, so a stored
        // level has no effect on its strength.
        d.levels.assign(5, StoreObject::UpgradeRow{1000, 0});
        return d;
    }());
    return &launcher;
}

int WeaponData::WeaponCount() { return Weapons().count(); }
int WeaponData::CurrentWeaponIndex() { return Prefs::Current().GetInt(KEY_ID_INDEX, 0); }
void WeaponData::SetCurrentWeaponIndex(int index) { Prefs::Current().SetInt(KEY_ID_INDEX, index); }
// The stored index is passed on unchecked; what happens to one outside the table is decided by the
// catalogue's Get, as with any other index.
StoreObject* WeaponData::CurrentWeapon() { return GetWeapon(CurrentWeaponIndex()); }
StoreObject* WeaponData::GetWeapon(int index) { return Weapons().Get(index, "WeaponData"); }
int WeaponData::FirstShowIndex() { return Weapons().FirstShowIndex(); }

GameObject* WeaponData::CreateWeapon(Transform* pos, const StoreObject* weapon) {
    // The check has to come before the path is built, because that reads prefabName through the
    // pointer.
    if (!weapon) {
        Log::Error("WeaponData.CreateWeapon: no weapon given");
        return nullptr;
    }
    // The prefab name completes the resource path: the Baseball Bat loads
    // Weapon/Take/Weapon_Short_01. pos is handed on as given.
    return InstantiateResource("Weapon/Take/" + weapon->prefabName, pos);
}

}  // namespace kr
