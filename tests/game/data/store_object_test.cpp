/*
 * Checks how store items keep their lock flag, ad count and upgrade level, and how videos, coins
 * and free upgrades change them. The items are const catalogue entries shared by the whole
 * process; progress lives in Prefs under keys built from the item's name, so a const pointer can
 * change an item and still read the right state after the store is reopened. A test that reads or
 * writes progress therefore opens a TempDataDir first, which gives it an empty store. The coin
 * tests also start the engine, since paying announces itself on the message bus.
 */
#include "game/data/store_object.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"

namespace kr {
namespace {

TEST(StoreObject, FreshInstallOwnsOnlyTheFirstOfEachKind) {
    TempDataDir data;
    // Ids start from 0 in each of the three catalogues, so one condition, id != 0, describes the
    // locked items of them all.
    for (const auto* list : {&WeaponData::datas(), &MotorData::datas(), &RideData::datas()}) {
        for (const StoreObject* item : *list) {
            SCOPED_TRACE(item->name);
            EXPECT_EQ(item->IsLocked(), item->id != 0);
            EXPECT_EQ(item->AdsCount(), 0);
            EXPECT_EQ(item->PowerLevel(), 0);
        }
    }
    EXPECT_EQ(WeaponData::CurrentWeapon()->name, "Boot");
    EXPECT_EQ(MotorData::CurrentMotor()->name, "Donkey");
    EXPECT_EQ(RideData::CurrentRider()->name, "Female1");
}

TEST(StoreObject, FirstItemIsOwnedAgainInEveryNewStore) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Opened inside the loop so that each pass meets an empty store within the same process.
        // Ownership of the first items granted once per process would pass run 0 and fail run 1.
        TempDataDir data;
        EXPECT_FALSE(WeaponData::GetWeapon(0)->IsLocked());
        EXPECT_FALSE(MotorData::GetMotor(0)->IsLocked());
        EXPECT_FALSE(RideData::GetRider(0)->IsLocked());
        // The default of -1 tells a missing key from a stored one: the first weapon's ownership
        // must really be written, not merely assumed for id 0.
        EXPECT_EQ(Prefs::Current().GetInt("Boot_IsLocked", -1), 1);
    }
}

// The key says IsLocked but holds 1 for an unlocked item and 0 for a locked one. Code that reads
// or writes the key directly has to keep this inversion, or saved games swap owned and locked
// items.
TEST(StoreObject, LockFlagIsStoredNegated) {
    TempDataDir data;
    const StoreObject* bat = WeaponData::GetWeapon(1);
    EXPECT_TRUE(bat->IsLocked());
    EXPECT_FALSE(Prefs::Current().HasKey("Baseball Bat_IsLocked"));  // missing key = locked
    bat->SetIsLocked(false);
    EXPECT_EQ(Prefs::Current().GetInt("Baseball Bat_IsLocked", -1), 1);
    bat->SetIsLocked(true);
    EXPECT_EQ(Prefs::Current().GetInt("Baseball Bat_IsLocked", -1), 0);
    // Written past the item, straight into the store, so IsLocked passes only if it reads Prefs on
    // each call and keeps no copy.
    Prefs::Current().SetInt("Baseball Bat_IsLocked", 1);
    EXPECT_FALSE(bat->IsLocked());
    Prefs::Current().SetInt("Baseball Bat_IsLocked", 7);  // anything but 0 reads as unlocked
    EXPECT_FALSE(bat->IsLocked());
}

// Name and suffix together form the key under which progress is saved, so renaming an item or
// trimming its spaces would cut players off from what they saved.
TEST(StoreObject, KeysCarryTheNameWithItsSpaces) {
    TempDataDir data;
    const StoreObject* pipe = WeaponData::GetWeapon(4);
    EXPECT_EQ(pipe->IsLockedKey(), "Steel Pipe_IsLocked");
    EXPECT_EQ(pipe->AdsCountKey(), "Steel Pipe_AdsCount");
    EXPECT_EQ(pipe->PowerLevelKey(), "Steel Pipe_PowerLevel");
    pipe->SetPowerLevel(2);
    pipe->SetAdsCount(3);
    // Reopening proves that the level and ad count reached the disk and were not just held in
    // memory.
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("Steel Pipe_PowerLevel", -1), 2);
    EXPECT_EQ(Prefs::Current().GetInt("Steel Pipe_AdsCount", -1), 3);
    EXPECT_EQ(pipe->PowerLevel(), 2);
}

TEST(StoreObject, BootUpgradesToItsTopLevelAndStops) {
    TempDataDir data;
    const StoreObject* boot = WeaponData::GetWeapon(0);
    struct Step {
        int power, price;
        bool max;
    };
    // Row i is what the boot shows at level i, before that pass upgrades it. The last row still
    // has a price, 20, so IsPowerMax and not the price tells that no upgrade is left.
    const Step steps[] = {{40, 10, false}, {50, 11, false}, {60, 13, false}, {70, 16, false}, {80, 20, true}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boot->PowerLevel(), int(i));
        EXPECT_EQ(boot->PowerValue(), steps[i].power);
        EXPECT_EQ(boot->UpgradeCoin(), steps[i].price);
        EXPECT_EQ(boot->IsPowerMax(), steps[i].max);
        boot->UpgradeNow();
    }
    EXPECT_EQ(boot->PowerLevel(), 4);  // the fifth upgrade changed nothing
    EXPECT_EQ(boot->PowerValue(), 80);
    boot->UpgradeNow();
    EXPECT_EQ(boot->PowerLevel(), 4);
}

TEST(StoreObject, UnlockByAdsCountsUpToTheRequiredVideos) {
    TempDataDir data;
    const StoreObject* goat = MotorData::GetMotor(1);
    ASSERT_EQ(goat->unlockAds, 3);
    // Each call raises the count first and then compares it with unlockAds: 1 and 2 fall short of
    // 3, and the third call reaches it and unlocks.
    const std::pair<bool, int> calls[] = {{false, 1}, {false, 2}, {true, 3}};
    for (auto [unlocked, count] : calls) {
        SCOPED_TRACE(count);
        EXPECT_EQ(goat->UnlockByAds(), unlocked);
        EXPECT_EQ(goat->AdsCount(), count);
        EXPECT_EQ(goat->IsLocked(), !unlocked);
    }
    EXPECT_TRUE(goat->UnlockByAds());  // stays unlocked; the count keeps going
    EXPECT_FALSE(goat->IsLocked());
}

TEST(StoreObject, UnlockNowIsForGood) {
    TempDataDir data;
    // UnlockNow skips the videos altogether: the item stays unlocked after a reopen while its ad
    // count is still 0.
    const StoreObject* dragon = MotorData::GetMotor(11);
    dragon->UnlockNow();
    data.ReopenPrefs();
    EXPECT_FALSE(dragon->IsLocked());
    EXPECT_EQ(dragon->AdsCount(), 0);
}

// Adds an engine and a message bus to the empty store, so a test can count the refreshes an
// upgrade sends. The engine has to be up before UIRoot is created, and TearDown stops it while the
// fixture's members, which the handler reaches through this, still exist.
class UpgradeByCoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        bus = GameObject::Create("UIRoot")->AddComponent<MVCMsgController>();
        bus->RegisterEvent(EventID::KVL7_UPDATE_HOME_TOP, [this] { ++topRefreshes; }, true);
    }
    void TearDown() override { Engine::Shutdown(); }

    TempDataDir data;
    MVCMsgController* bus = nullptr;
    int topRefreshes = 0;
};

TEST_F(UpgradeByCoinTest, PaysTheExactPriceAndRefreshesTheTitleBar) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    ASSERT_EQ(bat->UpgradeCoin(), 50);
    struct Case {
        int coins;
        bool ok;
        int coinsAfter, levelAfter, refreshes;
    };
    // The rows share one bat, so level and refreshes carry over. 49 is one short of 50 and changes
    // nothing; 50 pays exactly and leaves 0; the next level costs 55, so 0 is refused and 1000
    // leaves 945. Refusals send no refresh, which keeps the count at 1 in the third row.
    const Case cases[] = {{49, false, 49, 0, 0}, {50, true, 0, 1, 1}, {0, false, 0, 1, 1}, {1000, true, 945, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameSettings::SetCountCoin(c.coins);
        EXPECT_EQ(bat->UpgradeByCoin(), c.ok);
        EXPECT_EQ(GameSettings::CountCoin(), c.coinsAfter);
        EXPECT_EQ(bat->PowerLevel(), c.levelAfter);
        EXPECT_EQ(topRefreshes, c.refreshes);
    }
}

TEST(StoreObject, UpgradeByCoinWithoutABusStillPays) {
    TempDataDir data;
    // The engine runs but no MVCMsgController is created, so the refresh has no bus to go to. The
    // 10 coins must still be taken and the level raised.
    Engine::Init({});
    const StoreObject* donkey = MotorData::GetMotor(0);
    GameSettings::SetCountCoin(10);
    EXPECT_TRUE(donkey->UpgradeByCoin());
    EXPECT_EQ(GameSettings::CountCoin(), 0);
    EXPECT_EQ(donkey->PowerLevel(), 1);
    Engine::Shutdown();
}

// A stored level outside the table is brought to its nearest end when the power is read: 99 gives
// the last row, 80, and counts as the maximum, while -4 gives the first row, 40.
TEST(StoreObject, DamagedLevelStaysInsideTheTable) {
    TempDataDir data;
    const StoreObject* boot = WeaponData::GetWeapon(0);
    boot->SetPowerLevel(99);
    EXPECT_EQ(boot->PowerValue(), 80);
    EXPECT_TRUE(boot->IsPowerMax());
    boot->SetPowerLevel(-4);
    EXPECT_EQ(boot->PowerValue(), 40);
}

// One definition and the texts it must produce: attr1 picks the attribute within the item's type,
// and for motors attr2 supplies the seconds shown in the name.
struct AttributeCase {
    StoreObject::ObjectType type;
    int attr1, attr2;
    const char* name;
    const char* icon;
};

TEST(StoreObject, AttributeNameAndIcon) {
    using OT = StoreObject::ObjectType;
    // The space in "store_ icon1" is part of the expected icon name. An attr1 with no attribute,
    // such as 3 or -1 for a weapon, gives two empty strings, while motor 0 has an icon but no
    // name.
    const AttributeCase cases[] = {
        {OT::WEAPON, 0, 1, "SINGLE", "store_ icon1"}, {OT::WEAPON, 1, 1, "GROUP", "store_icon3"},
        {OT::WEAPON, 2, 5, "RANGED", "store_icon2"},  {OT::WEAPON, 3, 1, "", ""},
        {OT::WEAPON, -1, 1, "", ""},                  {OT::RIDER, 0, 0, "SINGLE", "store_ icon1"},
        {OT::RIDER, 1, 0, "GROUP", "store_icon3"},    {OT::MOTOR, 0, 0, "", "store_icon4"},
        {OT::MOTOR, 1, 4, "Accelerate for 4s", "store_icon5"},
        {OT::MOTOR, 2, 6, "Invincible for 6s", "store_icon6"},
        {OT::MOTOR, 3, 6, "", ""},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + "/" + std::to_string(c.attr1));
        StoreObject::Def def;
        def.objType = c.type;
        def.name = "Probe";
        def.attr1 = c.attr1;
        def.attr2 = c.attr2;
        def.levels = {{1, 1}};
        // Built from a local definition with no store open, since name and icon depend on the
        // definition alone.
        const StoreObject item(def);
        EXPECT_EQ(item.AtrributeName(), c.name);
        EXPECT_EQ(item.AttributeIcon(), c.icon);
    }
}

// The items are still at level 0 here, so PowerMax gives its figure without any upgrade having
// been made.
TEST(StoreObject, PowerMaxByKind) {
    TempDataDir data;
    EXPECT_EQ(WeaponData::GetWeapon(3)->PowerMax(), 1035);
    EXPECT_EQ(MotorData::GetMotor(3)->PowerMax(), 1285);
    EXPECT_EQ(RideData::GetRider(3)->PowerMax(), 1000);
    EXPECT_EQ(WeaponData::GetWeapon(3)->ClassName(), "RARE");
    EXPECT_EQ(WeaponData::GetWeapon(19)->ClassName(), "SPECIAL");
}

}  // namespace
}  // namespace kr
