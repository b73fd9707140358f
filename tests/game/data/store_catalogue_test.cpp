/*
 * Pins the store's weapon, motor and rider catalogues to tables written out by hand, so a change
 * to an item's figures has to be made in both places. The tests reach items by index and get
 * pointers to shared const objects; lock state and the current choice live in Prefs under string
 * keys, not in those objects. That is why each test that looks items up has a TempDataDir in place
 * first. The closing tests create a held weapon in a running engine, once from a registered prefab
 * and once with an empty resource folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/upgrade_table.h"
#include "game/data/weapon_data.h"

namespace kr {
namespace {

using CT = StoreObject::ClassType;

// One expected weapon; the row's position in the table is its id. The upgrade table is summed up
// by three numbers instead of being written out: start is the power at level 0, step the gain per
// level and rows the number of levels. lastCost is the price in the final row.
struct WeaponRow {
    const char* name;
    const char* prefab;
    CT cls;
    int attr1, attr2;
    float distance, coolTime;
    int sound, diamond, ads;
    const char* actions;
    const char* hit;
    int start, step, rows;
    int lastCost;
};

// Action lists shared by several rows: A goes with attr1 0 weapons other than Boot, B with the
// attr1 1 weapons.
const char* const A = "Attack1,Attack2,Attack3,Attack4";
const char* const B = "Attack5,Attack6,Attack7,Attack8";

TEST(WeaponData, CatalogueMatchesTheTable) {
    TempDataDir data;
    // clang-format off
    const WeaponRow rows[] = {
        {"Boot", "Weapon_shoe", CT::COMMON, 0, 1, 1.5f, 0, 1, 0, 0, "Kick", "BeHit2", 40, 10, 5, 20},
        {"Baseball Bat", "Weapon_Short_01", CT::COMMON, 0, 1, 2, 0, 1, 90, 2, A, "BeHit2", 60, 10, 5, 100},
        {"Tupid", "Weapon_Short_02", CT::COMMON, 0, 1, 2, 0, 1, 180, 4, A, "BeHit2", 120, 10, 5, 100},
        {"Lucille", "Weapon_Short_03", CT::RARE, 0, 1, 2.5f, 0, 1, 420, 8, A, "BeHit2", 140, 10, 10, 550},
        {"Steel Pipe", "Weapon_Long_01", CT::COMMON, 1, 1, 3.5f, 0, 2, 240, 5, B, "BeHit2", 160, 10, 5, 100},
        {"Shovel", "Weapon_Long_02", CT::RARE, 1, 1, 3.5f, 0, 2, 540, 11, B, "BeHit2", 180, 10, 10, 550},
        {"Revolver", "Weapon_Gun01_01", CT::COMMON, 2, 5, 15, 1, 0, 300, 6, "Shoot1", "BeHit2", 200, 10, 5, 100},
        {"Hunter", "Weapon_Gun02_01", CT::RARE, 2, 1, 13, 1.5f, 0, 720, 14, "Shoot2", "BeHit2", 240, 10, 10, 550},
        {"Pan", "Weapon_Short_04", CT::RARE, 0, 1, 2, 0, 1, 810, 16, A, "BeHit2", 270, 10, 10, 550},
        {"Assasin", "Weapon_Short_05", CT::EPIC, 0, 1, 1.5f, 0, 1, 1800, 36, A, "BeHit3", 300, 10, 15, 2300},
        {"Eagle", "Weapon_Gun01_02", CT::SPECIAL, 2, 5, 15, 1, 0, 3510, 70, "Shoot1", "BeHit3", 350, 15, 20, 10000},
        {"Assault", "Weapon_Gun03_01", CT::RARE, 2, 9, 18, 1.5f, 0, 1110, 22, "Shoot3", "BeHit3", 370, 10, 10, 550},
        {"Raider", "Weapon_Gun02_02", CT::EPIC, 2, 1, 13, 1.5f, 0, 2400, 48, "Shoot2", "BeHit3", 400, 10, 15, 2300},
        {"Stop", "Weapon_Long_03", CT::RARE, 1, 1, 3.5f, 0, 2, 1350, 27, B, "BeHit3", 450, 10, 10, 550},
        {"Muramasa", "Weapon_Long_04", CT::EPIC, 1, 1, 3.5f, 0, 2, 3000, 60, B, "BeHit3", 500, 10, 15, 2300},
        {"Conqueror", "Weapon_Gun03_02", CT::SPECIAL, 2, 9, 18, 1.5f, 0, 6000, 120, "Shoot3", "BeHit3", 600, 15, 20, 10000},
        {"Sniper", "Weapon_Gun04_01", CT::EPIC, 2, 1, 21, 2, 0, 3720, 74, "Shoot4", "BeHit3", 620, 10, 15, 2300},
        {"Destroyer", "Weapon_Gun04_02", CT::EPIC, 2, 1, 21, 2, 0, 3900, 78, "Shoot4", "BeHit3", 650, 10, 15, 2300},
        {"Death", "Weapon_Long_05", CT::EPIC, 1, 1, 4, 0, 2, 4200, 84, B, "BeHit3", 700, 10, 15, 2300},
        {"Gatling", "Weapon_Gun05_01", CT::SPECIAL, 2, 20, 18, 2, 0, 7500, 150, "Shoot5", "BeHit3", 750, 15, 20, 10000},
    };
    // clang-format on
    ASSERT_EQ(WeaponData::WeaponCount(), 20);
    // Fatal like the count above, since the loop indexes datas() up to 19 and reads through each
    // pointer it gets.
    ASSERT_EQ(WeaponData::datas().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const WeaponRow& r = rows[i];
        const StoreObject* w = WeaponData::GetWeapon(i);
        SCOPED_TRACE(r.name);
        // Compares addresses: GetWeapon hands back the very object the list holds, so items can be
        // compared by pointer.
        EXPECT_EQ(w, WeaponData::datas()[size_t(i)]);
        EXPECT_EQ(w->id, i);
        EXPECT_EQ(w->objType, StoreObject::ObjectType::WEAPON);
        EXPECT_EQ(w->name, r.name);
        EXPECT_EQ(w->prefabName, r.prefab);
        EXPECT_EQ(w->classType, r.cls);
        EXPECT_EQ(w->attr1, r.attr1);
        EXPECT_EQ(w->attr2, r.attr2);
        // Exact comparison works because the table's values, such as 3.5 and 1.5, have exact
        // binary forms.
        EXPECT_EQ(w->distance, r.distance);
        EXPECT_EQ(w->coolTime, r.coolTime);
        EXPECT_EQ(w->sound, r.sound);
        EXPECT_EQ(w->unlockDiamond, r.diamond);
        EXPECT_EQ(w->unlockAds, r.ads);
        EXPECT_EQ(w->actions, r.actions);
        EXPECT_EQ(w->hit, r.hit);
        // Fatal, because front() and back() need at least one row and the last-row sum below
        // assumes this length.
        ASSERT_EQ(w->LEVEL_MAX(), r.rows);
        EXPECT_EQ(w->levels.front()[0], r.start);
        // Power grows evenly, so the last row is start plus one step for each row after the first:
        // Eagle gives 350 + 19 * 15 = 635, Boot 40 + 4 * 10 = 80.
        EXPECT_EQ(w->levels.back()[0], r.start + (r.rows - 1) * r.step);
        EXPECT_EQ(w->levels.back()[1], r.lastCost);
    }
}

// The rocket's id of 20 is one past the last catalogue index, and it is reached through rocket()
// instead of the list. It has five levels like a common weapon, yet at the starting level its
// price is 0 and its power 1000.
TEST(WeaponData, RocketLauncherStandsApart) {
    TempDataDir data;
    const StoreObject* rocket = WeaponData::rocket();
    EXPECT_EQ(rocket->id, 20);
    EXPECT_EQ(rocket->name, "Rocket");
    EXPECT_EQ(rocket->prefabName, "Weapon_Gun06_01");
    EXPECT_EQ(rocket->attr1, WeaponData::POWERTYPE_RANGED);
    EXPECT_EQ(rocket->distance, 50.0f);
    EXPECT_EQ(rocket->coolTime, 2.0f);
    EXPECT_EQ(rocket->actions, "Shoot6");
    EXPECT_EQ(rocket->hit, "BeHit3");
    EXPECT_EQ(rocket->LEVEL_MAX(), 5);
    EXPECT_EQ(rocket->PowerValue(), 1000);
    EXPECT_EQ(rocket->UpgradeCoin(), 0);
    // Keeps the rocket out of datas(), so a loop over the catalogue never meets it.
    for (const StoreObject* w : WeaponData::datas()) EXPECT_NE(w, rocket);
}

// Like WeaponRow but without the combat columns, since motors carry fixed fillers there: distance
// and coolTime 0, sound -1, empty actions and hit.
struct MotorRow {
    const char* name;
    const char* prefab;
    CT cls;
    int attr1, attr2, diamond, ads, start, step, rows;
};

TEST(MotorData, CatalogueMatchesTheTable) {
    TempDataDir data;
    const MotorRow rows[] = {
        {"Donkey", "Moto01", CT::COMMON, 0, 0, 30, 1, 100, 15, 5},
        {"Goat", "Moto02", CT::COMMON, 0, 0, 150, 3, 150, 15, 5},
        {"Reindeer", "Moto03", CT::COMMON, 0, 0, 210, 4, 200, 15, 5},
        {"Mustang", "Moto04", CT::RARE, 1, 4, 600, 12, 300, 15, 10},
        {"Antelope", "Moto05", CT::RARE, 1, 4, 690, 14, 350, 15, 10},
        {"Hare", "Moto06", CT::RARE, 1, 4, 810, 16, 400, 15, 10},
        {"Pronghorn", "Moto07", CT::RARE, 1, 4, 900, 18, 450, 15, 10},
        {"Gnu", "Moto08", CT::SPECIAL, 2, 6, 4500, 90, 600, 20, 20},
        {"Greyhound", "Moto09", CT::EPIC, 2, 6, 2790, 56, 700, 15, 15},
        {"Cheetah", "Moto10", CT::EPIC, 2, 6, 3210, 64, 800, 15, 15},
        {"Swift", "Moto11", CT::EPIC, 2, 6, 3600, 72, 900, 15, 15},
        {"Dragon", "Moto12", CT::SPECIAL, 2, 6, 7500, 150, 1000, 20, 20},
    };
    ASSERT_EQ(MotorData::MotorCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const MotorRow& r = rows[i];
        const StoreObject* m = MotorData::GetMotor(i);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m->id, i);
        EXPECT_EQ(m->objType, StoreObject::ObjectType::MOTOR);
        EXPECT_EQ(m->name, r.name);
        EXPECT_EQ(m->prefabName, r.prefab);
        EXPECT_EQ(m->classType, r.cls);
        EXPECT_EQ(m->attr1, r.attr1);
        EXPECT_EQ(m->attr2, r.attr2);
        EXPECT_EQ(m->unlockDiamond, r.diamond);
        EXPECT_EQ(m->unlockAds, r.ads);
        EXPECT_EQ(m->distance, 0.0f);
        EXPECT_EQ(m->coolTime, 0.0f);
        EXPECT_EQ(m->sound, -1);
        EXPECT_TRUE(m->actions.empty());
        EXPECT_TRUE(m->hit.empty());
        ASSERT_EQ(m->LEVEL_MAX(), r.rows);
        EXPECT_EQ(m->levels.front()[0], r.start);
        // The same even growth as for weapons: Mustang ends at 300 + 9 * 15 = 435.
        EXPECT_EQ(m->levels.back()[0], r.start + (r.rows - 1) * r.step);
    }
}

// Riders follow a pattern, so their expected names are computed: indices 0 to 4 are Female1 to
// Female5 with prefabs Rider01 to Rider05, and 5 to 14 are Male1 to Male10 with prefabs Enemy01 to
// Enemy10.
TEST(RideData, RidersAndNames) {
    TempDataDir data;
    ASSERT_EQ(RideData::RiderCount(), 15);
    for (int i = 0; i < 15; ++i) {
        const StoreObject* r = RideData::GetRider(i);
        const bool female = i < 5;
        // Both numberings start at 1, hence i + 1 for the first five and i - 4 after them: index 4
        // is Female5, index 5 is Male1.
        const std::string expectedName = female ? "Female" + std::to_string(i + 1) : "Male" + std::to_string(i - 4);
        const int n = female ? i + 1 : i - 4;
        // Prefab numbers are padded to two digits while the names are not: index 13 gives Male9
        // and Enemy09.
        const std::string expectedPrefab = (female ? "Rider" : "Enemy") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        SCOPED_TRACE(expectedName);
        EXPECT_EQ(r->name, expectedName);
        EXPECT_EQ(r->prefabName, expectedPrefab);
        EXPECT_EQ(r->attr1, female ? RideData::FEMALE : RideData::MALE);
        EXPECT_EQ(r->attr2, 0);
        EXPECT_EQ(r->classType, CT::COMMON);
        EXPECT_EQ(r->unlockDiamond, 100);
        EXPECT_EQ(r->unlockAds, 5);
        EXPECT_EQ(r->LEVEL_MAX(), 1);
        EXPECT_EQ(r->PowerValue(), 100);
        // With a single level row, the starting level is already the top one.
        EXPECT_TRUE(r->IsPowerMax());
        EXPECT_EQ(r->objType, StoreObject::ObjectType::RIDER);
    }
    // Index 14 is the one whose number needs no padding, so it is also checked against a plain
    // string.
    EXPECT_EQ(RideData::GetRider(14)->prefabName, "Enemy10");
    EXPECT_EQ(RideData::femaleNames().size(), 15u);
    EXPECT_EQ(RideData::maleNames().size(), 20u);
    EXPECT_EQ(RideData::femaleNames().front(), "Ada");
    EXPECT_EQ(RideData::femaleNames().back(), "May");
    EXPECT_EQ(RideData::maleNames().front(), "Andrew");
    EXPECT_EQ(RideData::maleNames().back(), "Owen");
    // A set drops repeats, so a size equal to the list's 20 means no male name occurs twice.
    const std::set<std::string> unique(RideData::maleNames().begin(), RideData::maleNames().end());
    EXPECT_EQ(unique.size(), 20u);
}

// An item's name is the prefix of its Prefs keys, as in "Boot_IsLocked", with no mark of its kind.
// Two items with one name would share lock, ad count and level, so names have to differ across
// weapons, motors and riders together.
TEST(StoreCatalogues, NamesAreUniqueAcrossAllKinds) {
    TempDataDir data;
    std::set<std::string> names;
    size_t total = 0;
    for (const auto* list : {&WeaponData::datas(), &MotorData::datas(), &RideData::datas()})
        for (const StoreObject* item : *list) names.insert(item->name), ++total;
    names.insert(WeaponData::rocket()->name);
    // 20 weapons, 12 motors and 15 riders make 47; the rocket is the one extra, for 48 distinct
    // names.
    EXPECT_EQ(names.size(), total + 1);
}

// Prices are listed from level 0 up, so index 6 is the seventh price. In the two short schedules
// the increases themselves grow evenly: S5a rises by 1, 2, 3, 4 and S5 by 5, 10, 15, 20.
TEST(StoreCatalogues, CostSchedules) {
    EXPECT_EQ(ScheduleCosts(CostSchedule::S5a), (std::vector<int>{10, 11, 13, 16, 20}));
    EXPECT_EQ(ScheduleCosts(CostSchedule::S5), (std::vector<int>{50, 55, 65, 80, 100}));
    EXPECT_EQ(ScheduleCosts(CostSchedule::S10).size(), 10u);
    EXPECT_EQ(ScheduleCosts(CostSchedule::S10)[6], 310);
    EXPECT_EQ(ScheduleCosts(CostSchedule::S15).size(), 15u);
    EXPECT_EQ(ScheduleCosts(CostSchedule::S15)[11], 1520);
    EXPECT_EQ(ScheduleCosts(CostSchedule::S20).size(), 20u);
    EXPECT_EQ(ScheduleCosts(CostSchedule::S20)[13], 5050);
    // UpgradeTable pairs a linear power with the schedule's price: row 3 is 350 + 3 * 15 = 395 at
    // a price of 800.
    const auto table = UpgradeTable(350, 15, CostSchedule::S20);
    EXPECT_EQ(table[3], (StoreObject::UpgradeRow{395, 800}));
}

// Reads the raw keys with -1 as the default, so a key that was not written cannot pass for an
// index. The key strings belong to the saved data: renaming one would lose a player's stored
// choice.
TEST(StoreCatalogues, CurrentChoicesUseTheirKeys) {
    TempDataDir data;
    WeaponData::SetCurrentWeaponIndex(6);
    MotorData::SetCurrentMotorIndex(3);
    RideData::SetCurrentRiderIndex(7);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_ID_INDEX", -1), 6);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_MOTOR_INDEX", -1), 3);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_RIDER_INDEX", -1), 7);
    EXPECT_EQ(WeaponData::CurrentWeapon()->name, "Revolver");
    EXPECT_EQ(MotorData::CurrentMotor()->name, "Mustang");
    EXPECT_EQ(RideData::CurrentRider()->name, "Male3");
}

TEST(StoreCatalogues, IndexOutsideTheCatalogueFallsBackToTheFirstItem) {
    TempDataDir data;
    WeaponData::SetCurrentWeaponIndex(57);
    // Started after the setter, so the three errors counted below come from the lookups: weapon
    // 57, motor -1 and rider 15, which is one past the last.
    LogCapture capture;
    EXPECT_EQ(WeaponData::CurrentWeapon(), WeaponData::GetWeapon(0));
    EXPECT_EQ(MotorData::GetMotor(-1), MotorData::GetMotor(0));
    EXPECT_EQ(RideData::GetRider(15), RideData::GetRider(0));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "57"));
}

TEST(StoreCatalogues, FirstShowIndexIsTheFirstLockedItem) {
    TempDataDir data;
    EXPECT_EQ(WeaponData::FirstShowIndex(), 1);  // only Boot owned
    EXPECT_EQ(MotorData::FirstShowIndex(), 1);
    WeaponData::GetWeapon(1)->UnlockNow();
    WeaponData::GetWeapon(3)->UnlockNow();
    // Items 0, 1 and 3 are owned now, so the first gap is 2; owning 3 does not move the result.
    EXPECT_EQ(WeaponData::FirstShowIndex(), 2);
    for (const StoreObject* w : WeaponData::datas()) w->UnlockNow();
    EXPECT_EQ(WeaponData::FirstShowIndex(), 0);  // all owned
    for (const StoreObject* m : MotorData::datas()) m->UnlockNow();
    // With the last motor alone locked, the search has to run to the end of the list.
    MotorData::GetMotor(11)->SetIsLocked(true);
    EXPECT_EQ(MotorData::FirstShowIndex(), 11);
}

// Runs each test with an engine on top of a private data folder. The data member is built before
// SetUp and destroyed after TearDown, so it outlasts the engine; resources are unloaded while the
// engine is still up.
class CreateWeaponTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override {
        Resources::UnloadAll();
        Engine::Shutdown();
    }
    TempDataDir data;
};

TEST_F(CreateWeaponTest, HeldWeaponIsAChildOfTheHand) {
    // The path is the one CreateWeapon derives from the item: "Weapon/Take/" plus the prefab name.
    // Registering a builder for it lets the test run without a model file.
    Resources::RegisterPrefab("Weapon/Take/Weapon_Short_01", [](GameObject& root) { root.setName("Weapon_Short_01"); });
    GameObject* hand = GameObject::Create("HandR");
    GameObject* weapon = WeaponData::CreateWeapon(hand->transform(), WeaponData::GetWeapon(1));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform()->parent(), hand->transform());
    // The caller must get an instance for the scene, not a prefab template.
    EXPECT_FALSE(weapon->isTemplate());
}

TEST_F(CreateWeaponTest, MissingResourceIsNullWithAnError) {
    // An empty resource folder: the shipped weapon models must not be found here.
    const auto empty = std::filesystem::temp_directory_path() / ("kr_no_resources_" + std::to_string(::getpid()));
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::create_directories(empty);
    // The root is shared by the whole process, so it is put back at the end. The checks in between
    // are EXPECTs, which do not return early and so cannot skip that step.
    const std::string oldRoot = Resources::root();
    Resources::SetRoot(empty.string());
    GameObject* hand = GameObject::Create("HandR");
    LogCapture capture;
    EXPECT_EQ(WeaponData::CreateWeapon(hand->transform(), WeaponData::GetWeapon(19)), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Weapon/Take/Weapon_Gun05_01"));
    // A null item is accepted too and gives a null object.
    EXPECT_EQ(WeaponData::CreateWeapon(hand->transform(), nullptr), nullptr);
    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace kr
