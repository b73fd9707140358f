// The home page in the race scene: what it shows for the stored progress, the upgrades by
// coins and by video, and where its buttons lead.
#include <memory>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/scripted_ads.h"
#include "game/screens/layer_setting.h"
#include "game/screens/layer_store.h"
#include "game/screens/page_home.h"
#include "game/ui/ui_module.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using KVL7::PageHome;
using KVL7::PageHomePresenter;

// Sets up coins, item levels and stored progress, loads the scene, presses the home page's buttons
// and checks both the page and the stored data. The data goes in before LoadScene, so the page
// opens on it. Loading again replaces the page, which is why the helpers look it up on each use
// and a pointer to it should not be kept across a load. Items lets one loop put the weapon and the
// motor through the same steps.
class HomePage : public HomeScreensTest {
protected:
    static PageHome* Page() {
        PageHomePresenter* p = PageHomePresenter::Instance();
        return p ? p->typedView() : nullptr;
    }
    static std::string TextOf(const char* name) {
        const ui::Text* t = Page()->GetText(name);
        return t ? t->text : "<none>";
    }
    static bool Shown(const char* module) {
        const UIModule* m = Page()->GetModule(module);
        return m && m->IsVisible();
    }
    struct Item {
        const char* name;
        // A function and not an object, so the item in use is asked for when the test needs it.
        StoreObject* (*current)();
        // Refers to PageHome's own WEAPON or MOTOR table, so copying an Item does not copy the
        // names.
        const PageHome::ItemNames& names;
        const char* upgradeButton;
    };
    static std::vector<Item> Items() {
        return {{"weapon", &WeaponData::CurrentWeapon, PageHome::WEAPON, "btnUpgradeWeapon"},
                {"motor", &MotorData::CurrentMotor, PageHome::MOTOR, "btnUpgradeMotor"}};
    }
};

TEST_F(HomePage, OpensOnTheStoredLevelWithItsProgress) {
    // The bar fills over blocks of ten levels, as (index % 10 + 1) / 10. Index 9 ends a block at
    // 1.0, index 10 starts the next at 0.1, and index 24 gives (4 + 1) / 10 = 0.5.
    struct Case {
        int index;
        const char* shown;
        float fill;
    } cases[] = {{0, "1", 0.1f}, {9, "10", 1.0f}, {10, "11", 0.1f}, {24, "25", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LevelData::SetCurrentIndex(c.index);
        LoadScene();
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(Page()->IsVisible());
        EXPECT_EQ(TextOf("txtLevel"), c.shown);
        EXPECT_NEAR(Page()->GetImage("imgLevelProgress")->fillAmount, c.fill, 1e-5f);
        // The race waits for the start button.
        EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
    }
}

TEST_F(HomePage, FreshInstallOffersUpgradesByVideo) {
    LoadScene();
    for (const Item& item : Items()) {
        SCOPED_TRACE(item.name);
        // Stored power levels start at 0 and are shown one higher.
        EXPECT_EQ(TextOf(item.names.level), "LV.1");
        // With an empty purse the price gives way to the video offer, and the change module stays
        // away below the top level.
        EXPECT_FALSE(Shown(item.names.moduleCoin));
        EXPECT_TRUE(Shown(item.names.moduleAds));
        EXPECT_FALSE(Shown(item.names.moduleChange));
        EXPECT_TRUE(Page()->GetImage(item.names.icon)->sprite() != nullptr);
    }
}

TEST_F(HomePage, UpgradeWithExactlyThePriceLeavesNoCoins) {
    for (const Item& item : Items()) {
        SCOPED_TRACE(item.name);
        const StoreObject* thing = item.current();
        const int level = thing->PowerLevel();
        // Exactly the price is the smallest sum that must still buy. The purse is filled again for
        // the motor, since the weapon's pass spends everything.
        GameSettings::SetCountCoin(thing->UpgradeCoin());
        LoadScene();
        EXPECT_TRUE(Shown(item.names.moduleCoin));
        // Compared before the press, while the item is still at the level this price belongs to.
        EXPECT_EQ(TextOf(item.names.coin), std::to_string(thing->UpgradeCoin()));
        ASSERT_TRUE(Press(item.upgradeButton));
        EXPECT_EQ(GameSettings::CountCoin(), 0);
        // The stored level rises by one and the label stands one above it: from 0, the store holds
        // 1 and the page shows "LV.2".
        EXPECT_EQ(thing->PowerLevel(), level + 1);
        // The half shows the new level and, with no coins left, the video offer.
        EXPECT_EQ(TextOf(item.names.level), "LV." + std::to_string(level + 2));
        EXPECT_TRUE(Shown(item.names.moduleAds));
    }
}

TEST_F(HomePage, ButtonPressedTwiceInOneFrameUpgradesOnce) {
    const StoreObject* weapon = WeaponData::CurrentWeapon();
    GameSettings::SetCountCoin(100000);
    LoadScene();
    const int level = weapon->PowerLevel();
    // Calls ButtonPress directly because the fixture's Press runs a frame after each press, which
    // would put the two in different frames. Both return true: the second press still finds its
    // button but must not buy again.
    EXPECT_TRUE(KVL7::ButtonPress::Press("btnUpgradeWeapon"));
    EXPECT_TRUE(KVL7::ButtonPress::Press("btnUpgradeWeapon"));
    Frames(1);
    EXPECT_EQ(weapon->PowerLevel(), level + 1);
    // The next frame's press counts again.
    ASSERT_TRUE(Press("btnUpgradeWeapon"));
    EXPECT_EQ(weapon->PowerLevel(), level + 2);
}

TEST_F(HomePage, TopLevelOpensTheStoreLayerInsteadOfUpgrading) {
    // Plenty of coins, so a lack of money cannot be what stops the upgrade. Nothing is spent, so
    // one filling serves both passes.
    GameSettings::SetCountCoin(100000);
    for (const Item& item : Items()) {
        SCOPED_TRACE(item.name);
        const StoreObject* thing = item.current();
        // LEVEL_MAX is a count and levels start at 0, so the top one is LEVEL_MAX - 1.
        thing->SetPowerLevel(thing->LEVEL_MAX() - 1);
        LoadScene();
        EXPECT_EQ(TextOf(item.names.level), "MAX");
        EXPECT_TRUE(Shown(item.names.moduleChange));
        EXPECT_FALSE(Shown(item.names.moduleCoin));
        EXPECT_FALSE(Page()->GetText(item.names.upgrade)->gameObject()->activeSelf());
        ASSERT_TRUE(Press(item.upgradeButton));
        EXPECT_EQ(thing->PowerLevel(), thing->LEVEL_MAX() - 1);
        EXPECT_EQ(GameSettings::CountCoin(), 100000);
        EXPECT_FALSE(Page()->IsVisible());
        // The layer offers the first item of the same kind still locked.
        KVL7::LayerStorePresenter* layer = KVL7::LayerStorePresenter::Instance();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->IsVisible());
        ASSERT_NE(layer->currentObject, nullptr);
        EXPECT_EQ(layer->currentObject->objType, thing->objType);
        EXPECT_EQ(layer->currentObject->id, 1);
    }
}

TEST_F(HomePage, ShortOfCoinsWithoutVideoShowsTheToastAndChangesNothing) {
    // One coin below the price, the largest sum that must not buy. The fixture's SetUp has cleared
    // the ad service, so there is no video to fall back on either.
    GameSettings::SetCountCoin(WeaponData::CurrentWeapon()->UpgradeCoin() - 1);
    LoadScene();
    ASSERT_TRUE(Press("btnUpgradeWeapon"));
    EXPECT_EQ(WeaponData::CurrentWeapon()->PowerLevel(), 0);
    // The price can be asked again here because the level, and with it the price, has not moved.
    EXPECT_EQ(GameSettings::CountCoin(), WeaponData::CurrentWeapon()->UpgradeCoin() - 1);
    const ImgToast* toast = GameObject::FindObjectOfType<ImgToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtMessage, "Intenet lost! try later again!");
}

TEST_F(HomePage, VideoUpgradesOnlyWhenItsRewardArrives) {
    struct Case {
        ScriptedAds::Outcome outcome;
        int level;
    } cases[] = {{ScriptedAds::Outcome::Rewarded, 1}, {ScriptedAds::Outcome::Closed, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The rewarded pass leaves the motor at level 1, so each pass starts again from 0.
        MotorData::CurrentMotor()->SetPowerLevel(0);
        // SetService takes ownership and hands back a plain pointer, which is cast to reach the
        // scripted controls. Use it only while this service is installed; the next pass replaces
        // it.
        auto* ads = static_cast<ScriptedAds*>(UDK::SetService(std::make_unique<ScriptedAds>(c.outcome, true, -1)));
        LoadScene();
        ASSERT_TRUE(Press("btnUpgradeMotor"));
        EXPECT_EQ(ads->lastPage(), "main");
        // The press alone must not upgrade. The outcome waits until Deliver is called.
        EXPECT_EQ(MotorData::CurrentMotor()->PowerLevel(), 0);
        ads->Deliver();
        Frames(1);
        EXPECT_EQ(MotorData::CurrentMotor()->PowerLevel(), c.level);
        EXPECT_EQ(TextOf("txtMotorLevel"), "LV." + std::to_string(c.level + 1));
        // A video upgrade costs nothing, and a closed video pays nothing out.
        EXPECT_EQ(GameSettings::CountCoin(), 0);
    }
}

TEST_F(HomePage, VideoEndingAfterThePageWasLeftStillUpgrades) {
    auto* ads = static_cast<ScriptedAds*>(
        UDK::SetService(std::make_unique<ScriptedAds>(ScriptedAds::Outcome::Rewarded, true, -1)));
    LoadScene();
    ASSERT_TRUE(Press("btnUpgradeWeapon"));
    LoadScene();  // the page the video was asked from is gone
    // The reward now arrives with a different page up, so the upgrade must not depend on the page
    // that asked for it.
    ads->Deliver();
    Frames(1);
    EXPECT_EQ(WeaponData::CurrentWeapon()->PowerLevel(), 1);
}

TEST_F(HomePage, StartButtonStartsTheRaceAndHidesThePage) {
    LoadScene();
    ASSERT_TRUE(Press("btnStartGame"));
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    EXPECT_FALSE(Page()->IsVisible());
}

TEST_F(HomePage, SettingsButtonSwapsThePageForTheSettingsLayer) {
    LoadScene();
    ASSERT_TRUE(Press("btnSetting"));
    EXPECT_FALSE(Page()->IsVisible());
    EXPECT_TRUE(KVL7::LayerSettingPresenter::Instance()->IsVisible());
    // Pressed while the settings layer is up, this closes it and has to bring the home page back.
    ASSERT_TRUE(Press("btnClose"));
    EXPECT_TRUE(Page()->IsVisible());
    EXPECT_FALSE(KVL7::LayerSettingPresenter::Instance()->IsVisible());
}

}  // namespace
}  // namespace kr::test
