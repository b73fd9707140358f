// A purchase takes the price and gives the item in one commit: whatever write of the store
// fails, a restart finds both done or neither, never the wallet charged for a locked item
// or the item given for nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/game_settings.h"
#include "game/data/weapon_data.h"
#include "tests/engine/platform/sqlite_fault_vfs.h"

namespace kr {
namespace {

TEST(StorePurchase, UnlockByDiamondTakesThePriceOnlyWhenItIsThere) {
    TempDataDir data;
    const StoreObject* bat = WeaponData::GetWeapon(1);  // 90 diamonds
    GameSettings::SetCountDiamond(89);
    EXPECT_FALSE(bat->UnlockByDiamond());
    EXPECT_EQ(GameSettings::CountDiamond(), 89);
    EXPECT_TRUE(bat->IsLocked());
    GameSettings::SetCountDiamond(90);
    EXPECT_TRUE(bat->UnlockByDiamond());
    EXPECT_EQ(GameSettings::CountDiamond(), 0);
    EXPECT_FALSE(bat->IsLocked());
}

// Every write to the log of the store fails from a byte offset on; the offsets walk across
// the frames the two values are written in, so one of them is where separate commits of
// the price and the unlock would part.
TEST(StorePurchase, AFailingDiskNeverPartsThePriceFromTheItem) {
    constexpr int kStart = 500;
    const StoreObject* bat = WeaponData::GetWeapon(1);
    const int price = bat->unlockDiamond;
    int failed = 0, done = 0;
    for (int64_t offset = 0; offset <= 20 * 4096; offset += 1024) {
        SCOPED_TRACE(offset);
        TempDataDir data;
        GameSettings::SetCountDiamond(kStart);
        data.ClosePrefs();
        bool paid = false;
        {
            SqliteFaultVfs fault({SqliteFaultVfs::Call::Write, SqliteFaultVfs::File::Wal, SQLITE_IOERR_WRITE, offset});
            data.ReopenPrefs();
            paid = bat->UnlockByDiamond();
            data.ClosePrefs();
        }
        data.ReopenPrefs();
        const int diamonds = GameSettings::CountDiamond();
        const bool unlocked = !bat->IsLocked();
        if (unlocked) {
            EXPECT_EQ(diamonds, kStart - price) << "unlocked without being paid for";
        } else {
            EXPECT_EQ(diamonds, kStart) << "paid for and still locked";
        }
        EXPECT_EQ(paid, unlocked) << "the answer must say what the store holds";
        (unlocked ? done : failed) += 1;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(done, 0);
}

TEST(StorePurchase, AFailingDiskNeverPartsTheCoinsFromTheUpgrade) {
    constexpr int kStart = 500;
    const StoreObject* bat = WeaponData::GetWeapon(1);
    const int price = bat->UpgradeCoin();
    int failed = 0, done = 0;
    for (int64_t offset = 0; offset <= 20 * 4096; offset += 1024) {
        SCOPED_TRACE(offset);
        TempDataDir data;
        GameSettings::SetCountCoin(kStart);
        data.ClosePrefs();
        bool paid = false;
        {
            SqliteFaultVfs fault({SqliteFaultVfs::Call::Write, SqliteFaultVfs::File::Wal, SQLITE_IOERR_WRITE, offset});
            data.ReopenPrefs();
            paid = bat->UpgradeByCoin();
            data.ClosePrefs();
        }
        data.ReopenPrefs();
        const bool upgraded = bat->PowerLevel() == 1;
        EXPECT_EQ(GameSettings::CountCoin(), upgraded ? kStart - price : kStart);
        EXPECT_EQ(paid, upgraded);
        (upgraded ? done : failed) += 1;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(done, 0);
}

}  // namespace
}  // namespace kr
