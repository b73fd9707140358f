/*
 * Checks the item catalogues for weapons, motors and riders: their order, upgrade tables, prices
 * and the fields each kind uses, and the current choices kept in the prefs. Some tests walk a
 * whole list and hold every item to a rule; others pin single rows. An upgrade row is a pair,
 * power first and cost second, and an item's position in its list is also its id and the index
 * that gets stored. The last tests make weapon objects and need a running engine, which their
 * fixture starts and stops.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// The catalogues of items with upgrades (made on first use, so inside a test's data folder).
std::vector<const std::vector<StoreObject*>*> Sold() { return {&WeaponData::datas(), &MotorData::datas()}; }

// Power after the last upgrade. The last row is also the strongest, since a test below requires
// power to rise from row to row.
int TopPower(const StoreObject& item) { return item.levels.back()[0]; }

// The rider's action names a weapon may play (the rider controller knows no others).
bool IsRiderAction(const std::string& name) {
    static const std::set<std::string> actions = [] {
        std::set<std::string> a{"Kick"};
        for (int i = 1; i <= 8; ++i) a.insert("Attack" + std::to_string(i));
        for (int i = 1; i <= 6; ++i) a.insert("Shoot" + std::to_string(i));
        return a;
    }();
    return actions.count(name) > 0;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    // Cuts at each comma and keeps empty pieces, so a trailing comma gives an empty last name,
    // which IsRiderAction() refuses. For "Attack1,Attack3" the first comma is at 7: the loop takes
    // 7 characters, moves on to 8 and finds no more, and the rest is added after it.
    size_t from = 0;
    for (size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        out.push_back(list.substr(from, comma - from));
    out.push_back(list.substr(from));
    return out;
}

TEST(StoreCatalogues, EachKindIsInIdOrder) {
    TempDataDir data;
    const std::pair<const std::vector<StoreObject*>*, StoreObject::ObjectType> kinds[] = {
        {&WeaponData::datas(), StoreObject::ObjectType::WEAPON},
        {&MotorData::datas(), StoreObject::ObjectType::MOTOR},
        {&RideData::datas(), StoreObject::ObjectType::RIDER}};
    for (const auto& [list, type] : kinds) {
        ASSERT_FALSE(list->empty());
        for (size_t i = 0; i < list->size(); ++i) {
            const StoreObject* item = (*list)[i];
            SCOPED_TRACE(item->name);
            // The position must equal the id, because items are looked up and stored by index:
            // moving a row would turn a player's saved choice into another item.
            EXPECT_EQ(item->id, int(i));
            EXPECT_EQ(item->objType, type);
        }
    }
    EXPECT_EQ(WeaponData::WeaponCount(), 20);
    EXPECT_EQ(MotorData::MotorCount(), 12);
    EXPECT_EQ(RideData::RiderCount(), 15);
}

TEST(StoreCatalogues, EveryUpgradeRaisesPowerAndCostsMoreThanTheLast) {
    TempDataDir data;
    const std::pair<CT, int> rowsOfClass[] = {{CT::COMMON, 5}, {CT::RARE, 10}, {CT::EPIC, 15}, {CT::SPECIAL, 20}};
    for (const auto* list : Sold()) {
        for (const StoreObject* item : *list) {
            SCOPED_TRACE(item->name);
            for (auto [cls, rows] : rowsOfClass)
                if (item->classType == cls) {
                    EXPECT_EQ(item->LEVEL_MAX(), rows) << "the class sets the table's length";
                }
            for (size_t k = 1; k < item->levels.size(); ++k) {
                SCOPED_TRACE(k);
                // Both columns must rise strictly. With the first cost above 0, checked after the
                // loop, no later cost can be 0 or less.
                EXPECT_GT(item->levels[k][0], item->levels[k - 1][0]);
                EXPECT_GT(item->levels[k][1], item->levels[k - 1][1]);
            }
            EXPECT_GT(item->levels.front()[1], 0) << "an upgrade is never free";
        }
    }
}

TEST(StoreCatalogues, LaterItemsStartStrongerAndCostMoreWithinTheirClass) {
    TempDataDir data;
    for (const auto* list : Sold()) {
        for (size_t i = 1; i < list->size(); ++i) {
            const StoreObject* item = (*list)[i];
            SCOPED_TRACE(item->name);
            // Starting power must beat the item just before it, whatever its class, and so all
            // earlier ones. Prices are compared only within a class, in the loop below, where ad
            // counts may be equal but diamonds may not.
            EXPECT_GT(item->levels.front()[0], (*list)[i - 1]->levels.front()[0]);
            EXPECT_GT(item->unlockDiamond, 0);
            EXPECT_GT(item->unlockAds, 0);
            for (size_t j = 0; j < i; ++j) {
                const StoreObject* earlier = (*list)[j];
                if (earlier->classType != item->classType) continue;
                EXPECT_GT(item->unlockDiamond, earlier->unlockDiamond) << "after " << earlier->name;
                EXPECT_GE(item->unlockAds, earlier->unlockAds) << "after " << earlier->name;
            }
        }
    }
}

TEST(WeaponData, TheStrongestWeaponFillsThePowerBarAndNoneOverflowsIt) {
    TempDataDir data;
    int strongest = 0;
    for (const StoreObject* w : WeaponData::datas()) {
        SCOPED_TRACE(w->name);
        EXPECT_EQ(w->PowerMax(), WeaponData::POWER_MAX);
        EXPECT_LE(TopPower(*w), WeaponData::POWER_MAX);
        strongest = std::max(strongest, TopPower(*w));
    }
    // No weapon may go past the bar, and at least one must reach its end exactly. Raising the top
    // row of the strongest weapon therefore means raising POWER_MAX too.
    EXPECT_EQ(strongest, WeaponData::POWER_MAX);
}

TEST(WeaponData, TheAttackKindDecidesHowAWeaponStrikes) {
    TempDataDir data;
    for (const StoreObject* w : WeaponData::datas()) {
        SCOPED_TRACE(w->name);
        ASSERT_FALSE(w->actions.empty());
        for (const std::string& action : Split(w->actions)) EXPECT_TRUE(IsRiderAction(action)) << action;
        EXPECT_TRUE(w->hit == "BeHit2" || w->hit == "BeHit3") << w->hit;
        EXPECT_GE(w->attr2, 1) << "the hit divisor";
        // The kind in attr1 splits the weapons in two: ranged ones shoot from a distance of 10 or
        // more and have a cooling time; single and group ones reach 4 at most and have none.
        switch (w->attr1) {
            case WeaponData::POWERTYPE_RANGED:
                EXPECT_EQ(w->actions.rfind("Shoot", 0), 0u);
                EXPECT_GT(w->coolTime, 0.0f);
                EXPECT_GE(w->distance, 10.0f);
                EXPECT_EQ(w->sound, 0);
                break;
            case WeaponData::POWERTYPE_SINGLE:
            case WeaponData::POWERTYPE_GROUP:
                EXPECT_EQ(w->actions.find("Shoot"), std::string::npos);
                EXPECT_EQ(w->coolTime, 0.0f);
                EXPECT_LE(w->distance, 4.0f);
                EXPECT_EQ(w->sound, w->attr1 == WeaponData::POWERTYPE_GROUP ? 2 : 1);
                break;
            default: ADD_FAILURE() << "attack kind " << w->attr1;
        }
    }
}

TEST(WeaponData, RowsAsTheDesignGivesThem) {
    TempDataDir data;
    const StoreObject* boot = WeaponData::GetWeapon(0);
    EXPECT_EQ(boot->name, "Boot");
    EXPECT_EQ(boot->actions, "Kick");
    // Five rows from 40 in steps of 10 end at 40 + 4 * 10 = 80.
    EXPECT_EQ(boot->levels.front(), (StoreObject::UpgradeRow{40, 10}));
    EXPECT_EQ(boot->levels.back(), (StoreObject::UpgradeRow{80, 20}));
    const StoreObject* revolver = WeaponData::GetWeapon(6);
    EXPECT_EQ(revolver->name, "Revolver");
    EXPECT_EQ(revolver->attr2, 5);
    EXPECT_EQ(revolver->distance, 15.0f);
    EXPECT_EQ(revolver->unlockDiamond, 300);
    const StoreObject* gatling = WeaponData::GetWeapon(19);
    EXPECT_EQ(gatling->name, "Gatling");
    EXPECT_EQ(gatling->classType, CT::SPECIAL);
    EXPECT_EQ(gatling->levels.back(), (StoreObject::UpgradeRow{1035, 10000}));
}

TEST(MotorData, APowerTypeComesWithItsSecondsAndMotorsCarryNoWeaponFields) {
    TempDataDir data;
    for (const StoreObject* m : MotorData::datas()) {
        SCOPED_TRACE(m->name);
        // Two yes-or-no values are compared, so the rule holds both ways: a power needs seconds,
        // and a motor without a power must have none.
        EXPECT_EQ(m->attr2 > 0, m->attr1 != MotorData::POWERTYPE_NON) << "seconds " << m->attr2;
        EXPECT_EQ(m->distance, 0.0f);
        EXPECT_EQ(m->coolTime, 0.0f);
        EXPECT_EQ(m->sound, -1);
        EXPECT_TRUE(m->actions.empty());
        EXPECT_TRUE(m->hit.empty());
    }
    EXPECT_EQ(MotorData::GetMotor(3)->AtrributeName(), "Accelerate for 4s");  // Mustang
    EXPECT_EQ(MotorData::GetMotor(7)->AtrributeName(), "Invincible for 6s");  // Gnu
    // The top motor's bar runs past the full width, as the design has it.
    const StoreObject* dragon = MotorData::GetMotor(11);
    EXPECT_EQ(dragon->levels.back(), (StoreObject::UpgradeRow{1380, 10000}));
    EXPECT_GT(TopPower(*dragon), dragon->PowerMax());
}

TEST(WeaponData, RocketLauncherStandsApart) {
    TempDataDir data;
    const StoreObject* rocket = WeaponData::rocket();
    // One past the catalogue's last id, 19, so it clashes with no weapon there. The loop at the
    // end makes sure that the launcher is not in datas() itself.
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
    for (const StoreObject* w : WeaponData::datas()) EXPECT_NE(w, rocket);
}

TEST(RideData, RidersAndNames) {
    TempDataDir data;
    ASSERT_EQ(RideData::RiderCount(), 15);
    for (int i = 0; i < 15; ++i) {
        const StoreObject* r = RideData::GetRider(i);
        // The first 5 riders are female, the other 10 male, and numbering starts again at 1: index
        // 4 is Female5 with Rider05, index 5 is Male1 with Enemy01, index 14 is Male10 with
        // Enemy10. Below 10 the prefab's number gets a leading 0.
        const bool female = i < 5;
        const std::string expectedName = female ? "Female" + std::to_string(i + 1) : "Male" + std::to_string(i - 4);
        const int n = female ? i + 1 : i - 4;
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
        // One row means there is nothing to upgrade to, so a rider is at full power from the
        // start.
        EXPECT_TRUE(r->IsPowerMax());
        EXPECT_EQ(r->objType, StoreObject::ObjectType::RIDER);
    }
    EXPECT_EQ(RideData::GetRider(14)->prefabName, "Enemy10");
    // Names for the AI racers of each gender, none twice.
    const std::pair<const std::vector<std::string>*, size_t> lists[] = {{&RideData::femaleNames(), 15},
                                                                         {&RideData::maleNames(), 20}};
    for (const auto& [names, count] : lists) {
        EXPECT_EQ(names->size(), count);
        EXPECT_EQ(std::set<std::string>(names->begin(), names->end()).size(), count);
        for (const std::string& n : *names) EXPECT_FALSE(n.empty());
    }
}

TEST(StoreCatalogues, NamesAreUniqueAcrossAllKinds) {
    TempDataDir data;
    std::set<std::string> names;
    size_t total = 0;
    for (const auto* list : {&WeaponData::datas(), &MotorData::datas(), &RideData::datas()})
        for (const StoreObject* item : *list) names.insert(item->name), ++total;
    names.insert(WeaponData::rocket()->name);
    // The rocket launcher is in no list, hence the extra one: 20 + 12 + 15 + 1 = 48 names.
    EXPECT_EQ(names.size(), total + 1);
}

TEST(StoreCatalogues, UpgradeTableRowsArePowerFromStartAndStepWithTheScheduleCost) {
    const auto table = UpgradeTable(350, 15, CostSchedule::S20);  // Eagle's
    // Row k holds a power of start + k * step, so row 3 is 350 + 3 * 15 = 395 and row 19 is 350 +
    // 19 * 15 = 635. The schedule sets the number of rows and the cost of each.
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table[0], (StoreObject::UpgradeRow{350, 500}));
    EXPECT_EQ(table[3], (StoreObject::UpgradeRow{395, 800}));
    EXPECT_EQ(table[19], (StoreObject::UpgradeRow{635, 10000}));
    EXPECT_EQ(UpgradeTable(40, 10, CostSchedule::S5a).back(), (StoreObject::UpgradeRow{80, 20}));
}

TEST(StoreCatalogues, CurrentChoicesUseTheirKeys) {
    TempDataDir data;
    WeaponData::SetCurrentWeaponIndex(6);
    MotorData::SetCurrentMotorIndex(3);
    RideData::SetCurrentRiderIndex(7);
    // KEY_ID_INDEX is the weapon's key. The names below show each index being used on its own
    // list: rider 7 is Male3, as 7 - 4 = 3.
    EXPECT_EQ(Prefs::Current().GetInt("KEY_ID_INDEX", -1), 6);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_MOTOR_INDEX", -1), 3);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_RIDER_INDEX", -1), 7);
    EXPECT_EQ(WeaponData::CurrentWeapon()->name, "Revolver");
    EXPECT_EQ(MotorData::CurrentMotor()->name, "Mustang");
    EXPECT_EQ(RideData::CurrentRider()->name, "Male3");
}

TEST(StoreCatalogues, IndexOutsideTheCatalogueFallsBackToTheFirstItem) {
    TempDataDir data;
    // The setter takes 57, and the fallback comes when the current weapon is read. Each of the
    // three lookups with a bad index logs one error, and those for index 0 log none.
    WeaponData::SetCurrentWeaponIndex(57);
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
    // Weapons 1 and 3 are unlocked, so the search stops at the gap between them and does not go on
    // past 3.
    EXPECT_EQ(WeaponData::FirstShowIndex(), 2);
    for (const StoreObject* w : WeaponData::datas()) w->UnlockNow();
    EXPECT_EQ(WeaponData::FirstShowIndex(), 0);  // all owned
    for (const StoreObject* m : MotorData::datas()) m->UnlockNow();
    // Locking the last motor again shows that the search reaches the end of the list.
    MotorData::GetMotor(11)->SetIsLocked(true);
    EXPECT_EQ(MotorData::FirstShowIndex(), 11);
}

class CreateWeaponTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override {
        // Loaded and registered resources go first, while the engine is still up.
        Resources::UnloadAll();
        Engine::Shutdown();
    }
    TempDataDir data;
};

TEST_F(CreateWeaponTest, HeldWeaponIsAChildOfTheHand) {
    // The path is Weapon/Take/ followed by the weapon's prefab name. Registering a builder under
    // it means that no model file is needed.
    Resources::RegisterPrefab("Weapon/Take/Weapon_Short_01", [](GameObject& root) { root.setName("Weapon_Short_01"); });
    GameObject* hand = GameObject::Create("HandR");
    GameObject* weapon = WeaponData::CreateWeapon(hand->transform(), WeaponData::GetWeapon(1));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform()->parent(), hand->transform());
    EXPECT_FALSE(weapon->isTemplate());
}

TEST_F(CreateWeaponTest, MissingResourceIsNullWithAnError) {
    // An empty resource folder: the shipped weapon models must not be found here.
    const auto empty = std::filesystem::temp_directory_path() / ("kr_no_resources_" + std::to_string(::getpid()));
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::create_directories(empty);
    // The root is shared by the whole program, so it is put back at the end. The checks in between
    // are EXPECTs, which do not leave the test early and so cannot skip that.
    const std::string oldRoot = Resources::root();
    Resources::SetRoot(empty.string());
    GameObject* hand = GameObject::Create("HandR");
    LogCapture capture;
    EXPECT_EQ(WeaponData::CreateWeapon(hand->transform(), WeaponData::GetWeapon(19)), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Weapon/Take/Weapon_Gun05_01"));
    EXPECT_EQ(WeaponData::CreateWeapon(hand->transform(), nullptr), nullptr);
    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace kr
