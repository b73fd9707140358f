// The garage: the store page in the scene "Store" and the store layer over the race scene,
// pressed like a finger with scripted videos; the icons they and the home page show.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/scripted_ads.h"
#include "game/screens/layer_store.h"
#include "game/screens/page_home.h"
#include "game/screens/page_store.h"
#include "game/screens/render_car_texture.h"
#include "game/screens/store_manager.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using KVL7::LayerStorePresenter;
using KVL7::PageStore;
using KVL7::PageStorePresenter;
using KVL7::StoreManager;
using StoreType = PageStorePresenter::StoreType;

class Garage : public HomeScreensTest {
protected:
    // Callers look up widgets right after this, so the frames have to pass first for the Store
    // scene and its page to be there.
    void OpenStore(StoreType type) {
        PageStorePresenter::ShowStore(type);
        Frames(3);
    }
    static PageStorePresenter* Presenter() { return PageStorePresenter::Instance(); }
    // Null while there is no presenter. TextOf() does not check for that, so the page must be open
    // before it is called.
    static PageStore* Page() { return Presenter() ? Presenter()->typedView() : nullptr; }
    static std::string TextOf(const char* name) {
        const ui::Text* t = Page()->GetText(name);
        // The marker sets a missing widget apart from one with an empty text and shows up plainly
        // in a failed comparison.
        return t ? t->text : "<none>";
    }
    // Whether the page's button is shown (pressable).
    static bool Offers(const char* button) { return KVL7::ButtonPress::Find(button) != nullptr; }
    static std::string ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    static void UnlockAll(const std::vector<StoreObject*>& items) {
        for (const StoreObject* item : items) item->UnlockNow();
    }
    // Installs a fresh ready ad service, replacing the one before, so a pointer from an earlier
    // call must not be used afterwards. The outcome arrives by itself while frames run; no
    // Deliver() is needed as in the exchange tests.
    ScriptedAds* Videos(ScriptedAds::Outcome outcome = ScriptedAds::Outcome::Rewarded) {
        return static_cast<ScriptedAds*>(UDK::SetService(std::make_unique<ScriptedAds>(outcome, true, 1)));
    }
    // Lets one test body run for weapons and motors alike. The members are function pointers, so
    // the list and the current index are read when the test asks, not when the table is built.
    struct Kind {
        const char* name;
        StoreType type;
        const std::vector<StoreObject*>& (*items)();
        int (*current)();
    };
    static std::vector<Kind> Kinds() {
        return {{"weapons", StoreType::WEAPON, &WeaponData::datas, &WeaponData::CurrentWeaponIndex},
                {"motors", StoreType::MOTOR, &MotorData::datas, &MotorData::CurrentMotorIndex}};
    }
};

TEST_F(Garage, HomeButtonsOpenTheGarageOnTheirKind) {
    // On a fresh install item 0 is owned, so either button opens the garage on index 1, the first
    // locked item.
    struct Case {
        const char* button;
        StoreType type;
        const char* first;  // the first item still locked on a fresh install
        const char* preview;
    } cases[] = {{"btnArms", StoreType::WEAPON, "Baseball Bat", "Weapon_Short_01"},
                 {"btnMotor", StoreType::MOTOR, "Goat", "Moto02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LoadScene();
        ASSERT_TRUE(Press(c.button));
        Frames(2);
        EXPECT_EQ(ActiveScene(), "Store");
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(Page()->IsVisible());
        EXPECT_EQ(PageStorePresenter::objType, c.type);
        EXPECT_EQ(Presenter()->objIndex, 1);
        EXPECT_EQ(TextOf("txtName"), c.first);
        // Index 1 can go back to the owned item 0.
        EXPECT_TRUE(Offers("btnPrev"));
        EXPECT_TRUE(Offers("btnNext"));
        StoreManager* store = StoreManager::get();
        ASSERT_NE(store, nullptr);
        // The manager keeps a separate preview for each kind, so the one to check depends on which
        // button was pressed.
        GameObject* preview = c.type == StoreType::WEAPON ? store->currentWeapon.get() : store->currentMotor.get();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->name(), c.preview);
    }
}

// Both screens find every widget they name and every button is an action: no error line.
TEST_F(Garage, ScreensBindTheirTemplatesCleanly) {
    // Starts before any screen opens, because errors from binding widgets are logged while the
    // screens come up.
    LogCapture log;
    for (const Kind& kind : Kinds()) {
        OpenStore(kind.type);
        ASSERT_TRUE(Page()->IsVisible());
    }
    LoadScene();
    KVL7::PageHomePresenter::Instance()->HidePanel();
    LayerStorePresenter::Instance()->ShowPanel(1);
    Frames(2);
    EXPECT_TRUE(LayerStorePresenter::Instance()->IsVisible());
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
}

TEST_F(Garage, PrevAndNextStopAtTheEnds) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        UnlockAll(kind.items());  // everything owned: the garage opens on item 0
        OpenStore(kind.type);
        ASSERT_EQ(Presenter()->objIndex, 0);
        EXPECT_FALSE(Offers("btnPrev"));
        // The button is hidden here and cannot be pressed, so the method is called directly: the
        // presenter itself has to hold the index at 0. Next() is tested the same way at the last
        // item.
        Presenter()->Prev();
        EXPECT_EQ(Presenter()->objIndex, 0);
        const int last = int(kind.items().size()) - 1;
        // Starting from 0, it takes exactly `last` presses to reach the end; the assert stops the
        // test if the button disappears earlier.
        for (int i = 1; i <= last; ++i) ASSERT_TRUE(Press("btnNext"));
        EXPECT_EQ(Presenter()->objIndex, last);
        EXPECT_EQ(TextOf("txtName"), kind.items()[size_t(last)]->name);
        EXPECT_FALSE(Offers("btnNext"));
        EXPECT_TRUE(Offers("btnPrev"));
        Presenter()->Next();
        EXPECT_EQ(Presenter()->objIndex, last);
        ASSERT_TRUE(Press("btnPrev"));
        EXPECT_EQ(Presenter()->objIndex, last - 1);
    }
}

TEST_F(Garage, CoinsEqualToThePriceOfferTheVideoUpgrade) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    bat->UnlockNow();
    const int price = bat->UpgradeCoin();
    // Coins have to exceed the price, not just meet it: at price - 1 and at price the video is
    // offered, at price + 1 the coins are. The richest case stays last because the upgrade after
    // the loop spends its coins.
    struct Case {
        int coins;
        bool byCoins;
    } cases[] = {{price - 1, false}, {price, false}, {price + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameSettings::SetCountCoin(c.coins);
        OpenStore(StoreType::WEAPON);
        ASSERT_TRUE(Press("btnPrev"));  // the first locked weapon is Tupid now: back to the bat
        ASSERT_EQ(Presenter()->currentObject, bat);
        EXPECT_EQ(Offers("btnUpgrade"), c.byCoins);
        // Exactly one of the two upgrade buttons is shown at a time, so the player is never
        // offered both ways or neither.
        EXPECT_EQ(Offers("btnUpgradeAds"), !c.byCoins);
        EXPECT_TRUE(Offers("btnPlay"));
        EXPECT_FALSE(Offers("btnUnlock"));
    }
    // With more than the price the coins buy the level, and the page shows the next one.
    ASSERT_TRUE(Press("btnUpgrade"));
    EXPECT_EQ(bat->PowerLevel(), 1);
    // The page was left with price + 1 coins, so 1 remains once the price is taken.
    EXPECT_EQ(GameSettings::CountCoin(), 1);
    // The page counts levels from 1 while PowerLevel() counts from 0, so level 1 is shown as 2.
    EXPECT_EQ(TextOf("txtLevel"), "(level-2)");
    EXPECT_EQ(TextOf("txtObjLevel"), std::to_string(bat->PowerValue()));
}

TEST_F(Garage, VideoOnlyItemsShowNoDiamondUnlock) {
    // Far more than needed, so a missing diamond button cannot be put down to a low balance.
    GameSettings::SetCountDiamond(100000);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        OpenStore(kind.type);
        // Begins where the garage opens, on the first locked item, and so passes over the owned
        // item 0, which has no unlock buttons to check.
        for (size_t i = size_t(Presenter()->objIndex); i < kind.items().size(); ++i) {
            const StoreObject* item = kind.items()[i];
            SCOPED_TRACE(item->name);
            ASSERT_EQ(Presenter()->currentObject, item);
            const bool videoOnly = item->name == "Eagle" || item->name == "Conqueror" || item->name == "Gnu" ||
                                   item->name == "Dragon";
            EXPECT_EQ(Offers("btnUnlock"), !videoOnly);
            EXPECT_TRUE(Offers("btnUnlockAds"));
            EXPECT_FALSE(Offers("btnPlay"));
            EXPECT_EQ(TextOf("txtUnlockCoin"), std::to_string(item->unlockDiamond));
            // The last item has no next button, so pressing it there would fail the test.
            if (i + 1 < kind.items().size()) {
                ASSERT_TRUE(Press("btnNext"));
            }
        }
    }
}

TEST_F(Garage, DiamondsUnlockAndTheTitleBarFollows) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    GameSettings::SetCountDiamond(bat->unlockDiamond);  // exactly the price is enough
    OpenStore(StoreType::WEAPON);
    ASSERT_TRUE(Press("btnUnlock"));
    EXPECT_FALSE(bat->IsLocked());
    EXPECT_EQ(GameSettings::CountDiamond(), 0);
    // It stays on the page, now with the owned item's buttons.
    EXPECT_EQ(Presenter()->currentObject, bat);
    EXPECT_TRUE(Offers("btnPlay"));
    EXPECT_FALSE(Offers("btnUnlock"));
    // Looked up by object name across the scene, not through the page. The text has to be
    // refreshed by the purchase itself, as the page is not reopened.
    const ui::Text* diamonds = GameObject::Find("txtDiamond") ? GameObject::Find("txtDiamond")->GetComponent<ui::Text>() : nullptr;
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->text, "0");
}

TEST_F(Garage, TooFewDiamondsChangeNothing) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    GameSettings::SetCountDiamond(bat->unlockDiamond - 1);
    OpenStore(StoreType::WEAPON);
    // The press succeeds although one diamond is missing: the button stays available and the
    // action does the refusing.
    ASSERT_TRUE(Press("btnUnlock"));
    EXPECT_TRUE(bat->IsLocked());
    EXPECT_EQ(GameSettings::CountDiamond(), bat->unlockDiamond - 1);
    EXPECT_TRUE(Page()->IsVisible());
}

TEST_F(Garage, TheLastVideoUnlocksAndTheItemStaysShown) {
    const StoreObject* goat = MotorData::GetMotor(1);
    // One video short of the count, so a single one completes the unlock.
    goat->SetAdsCount(goat->unlockAds - 1);
    ScriptedAds* ads = Videos();
    OpenStore(StoreType::MOTOR);
    ASSERT_EQ(Presenter()->currentObject, goat);
    EXPECT_EQ(TextOf("txtAdsCount"), fmt::format("{}/{}", goat->unlockAds - 1, goat->unlockAds));
    ASSERT_TRUE(Press("btnUnlockAds"));
    Frames(2);
    EXPECT_EQ(ads->lastPage(), "main");
    EXPECT_FALSE(goat->IsLocked());
    // With the goat owned, the first locked motor is now a later one, yet the page must not jump
    // to it.
    EXPECT_EQ(Presenter()->currentObject, goat);
    EXPECT_TRUE(Offers("btnPlay"));
    EXPECT_FALSE(Offers("btnUnlockAds"));
    // Riding it makes it the current motor and goes back to the race scene.
    ASSERT_TRUE(Press("btnPlay"));
    Frames(2);
    EXPECT_EQ(MotorData::CurrentMotorIndex(), 1);
    EXPECT_EQ(ActiveScene(), "SceneTest");
}

TEST_F(Garage, AVideoShortOfTheCountOnlyCountsAndNoVideoToasts) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    Videos();
    OpenStore(StoreType::WEAPON);
    ASSERT_TRUE(Press("btnUnlockAds"));
    Frames(2);
    EXPECT_TRUE(bat->IsLocked());
    // The count starts at 0 on a fresh store, so one finished video shows as 1 of the required
    // number.
    EXPECT_EQ(TextOf("txtAdsCount"), fmt::format("1/{}", bat->unlockAds));
    // Installs a new service that has no video ready. The count below must stay at 1, because a
    // video that never played is not counted.
    Videos()->SetReady(false);
    ASSERT_TRUE(Press("btnUnlockAds"));
    Frames(2);
    EXPECT_EQ(bat->AdsCount(), 1);
    const ImgToast* toast = GameObject::FindObjectOfType<ImgToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtMessage, "Intenet lost! try later again!");
}

TEST_F(Garage, HomeLeavesTheCurrentItemAlone) {
    OpenStore(StoreType::WEAPON);
    // The page is showing item 1 at this point, but only btnPlay equips what is shown; going home
    // keeps weapon 0 current.
    ASSERT_TRUE(Press("btnHome"));
    Frames(2);
    EXPECT_EQ(ActiveScene(), "SceneTest");
    EXPECT_EQ(WeaponData::CurrentWeaponIndex(), 0);
}

// The store layer, from the home page's upgrade button at the top level.
class StoreLayer : public Garage {
protected:
    // As the home page's upgrade button does it at the top level.
    void OpenLayer(int data) {
        LoadScene();
        // The layer is opened directly here, so the home page has to be hidden by hand. The number
        // passed on picks the kind: 0 for weapons, 1 for motors.
        KVL7::PageHomePresenter::Instance()->HidePanel();
        LayerStorePresenter::Instance()->ShowPanel(data);
        Frames(1);
    }
};

TEST_F(StoreLayer, TheLastVideoEquipsTheItemAndReloadsTheScene) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const StoreObject* next = kind.items()[1];
        next->SetAdsCount(next->unlockAds - 1);
        Videos();
        OpenLayer(kind.type == StoreType::WEAPON ? 0 : 1);
        LayerStorePresenter* layer = LayerStorePresenter::Instance();
        ASSERT_EQ(layer->currentObject, next);
        // The scene name is the same before and after a reload, so the pointer is kept as the only
        // sign that a new scene was loaded.
        const Scene* before = SceneManager::GetActiveScene();
        ASSERT_TRUE(Press("btnUnlockAds"));
        Frames(3);
        EXPECT_FALSE(next->IsLocked());
        // Unlocking in this layer also equips the item, with no further press; in the garage that
        // takes btnPlay.
        EXPECT_EQ(kind.current(), 1);
        EXPECT_EQ(ActiveScene(), "SceneTest");
        EXPECT_NE(SceneManager::GetActiveScene(), before) << "the race scene was loaded again";
    }
}

TEST_F(StoreLayer, AVideoShortOfTheCountRefreshesTheOffer) {
    const StoreObject* bat = WeaponData::GetWeapon(1);
    Videos();
    OpenLayer(0);
    ASSERT_TRUE(Press("btnUnlockAds"));
    Frames(2);
    EXPECT_TRUE(bat->IsLocked());
    LayerStorePresenter* layer = LayerStorePresenter::Instance();
    // With the count not reached, the layer stays open on the same item and only its texts change;
    // nothing is equipped.
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_EQ(layer->typedView()->GetText("txtAdsCount")->text, fmt::format("1/{}", bat->unlockAds));
    EXPECT_EQ(layer->typedView()->GetText("txtName")->text, "Baseball Bat(level-1)");
    EXPECT_NE(layer->typedView()->GetImage("imgObject")->sprite(), nullptr);
}

TEST_F(StoreLayer, DiamondsUnlockAndEquip) {
    const StoreObject* goat = MotorData::GetMotor(1);
    // Five more than the price, so the 5 left over shows that the price was taken exactly once.
    GameSettings::SetCountDiamond(goat->unlockDiamond + 5);
    OpenLayer(1);
    ASSERT_TRUE(Press("btnUnlock"));
    Frames(2);
    EXPECT_FALSE(goat->IsLocked());
    EXPECT_EQ(GameSettings::CountDiamond(), 5);
    EXPECT_EQ(MotorData::CurrentMotorIndex(), 1);
}

TEST_F(StoreLayer, EverythingOwnedOffersNothingToPayFor) {
    UnlockAll(WeaponData::datas());
    GameSettings::SetCountDiamond(100000);
    OpenLayer(0);
    // With nothing left to unlock, the layer falls back to item 0 instead of opening empty.
    EXPECT_EQ(LayerStorePresenter::Instance()->currentObject, WeaponData::GetWeapon(0));
    EXPECT_FALSE(Offers("btnUnlock"));
    EXPECT_FALSE(Offers("btnUnlockAds"));
    ASSERT_TRUE(Press("btnClose"));
    EXPECT_FALSE(LayerStorePresenter::Instance()->IsVisible());
    EXPECT_TRUE(KVL7::PageHomePresenter::Instance()->IsVisible());
    EXPECT_EQ(GameSettings::CountDiamond(), 100000);
}

// Icons.
TEST_F(Garage, IconsAreRenderedOnceAndCached) {
    LoadScene();  // the home page asks for the current items' icons
    KVL7::RenderCarTexture* icons = KVL7::RenderCarTexture::Instance();
    ASSERT_NE(icons, nullptr);
    // The full set of icons is rendered by the time the home page is up, not one by one on
    // request, which is why the count below covers items that were not asked for yet.
    ASSERT_TRUE(icons->isInited);
    // Every weapon, the rocket launcher and every motor.
    EXPECT_EQ(icons->renderCount(), int(WeaponData::datas().size() + 1 + MotorData::datas().size()));
    const StoreObject* bat = WeaponData::GetWeapon(1);
    SpritePtr first = KVL7::ItemIcon(bat);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->texture()->width(), 512);
    // Compares the sprite itself, not its content: a second request has to return the cached
    // object.
    EXPECT_EQ(KVL7::ItemIcon(bat), first);
    LoadScene();  // a scene load keeps them
    EXPECT_EQ(KVL7::ItemIcon(bat), first);
    EXPECT_EQ(KVL7::RenderCarTexture::Instance()->renderCount(), icons->renderCount());
    const ui::Image* shown = KVL7::PageHomePresenter::Instance()->typedView()->GetImage("imgWeapon");
    EXPECT_EQ(shown->sprite(), KVL7::ItemIcon(WeaponData::CurrentWeapon()));
}

TEST_F(Garage, AMissingModelIsOneLineAPlaceholderAndAUsableGarage) {
    // An item made only for this test, outside the catalogue, whose prefab name has no model
    // behind it.
    StoreObject::Def def;
    def.id = 3;
    def.name = "Missing Club";
    def.prefabName = "Weapon_Missing";
    def.levels = {{10, 10}, {20, 0}};
    const StoreObject missing(std::move(def));
    LoadScene();
    // Begins after the scene load, so it holds only what the requests for the missing icon log.
    LogCapture log;
    SpritePtr icon = KVL7::ItemIcon(&missing);
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(KVL7::ItemIcon(&missing), icon);
    // Two requests but one line: the placeholder is cached like any other icon, so the failed load
    // is not repeated.
    EXPECT_EQ(log.Count("Weapon/2D/Weapon_Missing"), 1);

    OpenStore(StoreType::WEAPON);
    log.Clear();
    // Icons load from Weapon/2D and garage previews from Weapon/View, so the same missing model is
    // tried on both paths. A failed preview leaves none in place, and moving to the next item has
    // to build one again.
    StoreManager::get()->CreateWeapon("Weapon/View/Weapon_Missing");
    EXPECT_EQ(log.Count("Weapon/View/Weapon_Missing"), 1);
    EXPECT_EQ(StoreManager::get()->currentWeapon.get(), nullptr);
    ASSERT_TRUE(Press("btnNext"));
    EXPECT_NE(StoreManager::get()->currentWeapon.get(), nullptr);
}

}  // namespace
}  // namespace kr::test
