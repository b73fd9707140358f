// The exchange, free-diamond and mission layers over the race scene: what powers buy, what a
// video pays, that a payment and its reward are stored together before any fly-in ends (and
// not at all when the store refuses them), and where the buttons lead.
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/data/game_settings.h"
#include "game/data/weapon_data.h"
#include "game/platform/scripted_ads.h"
#include "game/screens/layer_diamond.h"
#include "game/screens/layer_mission.h"
#include "game/screens/layer_national_day.h"
#include "game/screens/page_home.h"
#include "game/screens/rewarded_video.h"
#include "game/ui/reward_toast.h"
#include "tests/engine/platform/sqlite_fault_vfs.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;

constexpr int kSecond = 60;  // frames

// Each test sets balances through GameSettings, opens a layer from the home page and presses
// buttons by name. Results are read in two ways: GameSettings for what the running game sees,
// Stored() for what is already on disk.
class MetaLayers : public HomeScreensTest {
protected:
    // Loads the scene and opens the exchange from the home page's button.
    void OpenExchange() {
        LoadScene();
        ASSERT_TRUE(Press("btnNationalDay"));
        ASSERT_TRUE(Exchange()->IsVisible());
    }
    // Dereferences the presenter unchecked, so the scene has to be loaded first; OpenExchange()
    // does that.
    static LayerNationalDay* Exchange() { return LayerNationalDayPresenter::Instance()->typedView(); }
    static const StoreObject* Destroyer() { return WeaponData::GetWeapon(LayerNationalDayPresenter::WEAPON_INDEX); }
    // False means either that the button was not found or that it is disabled, so only a true
    // result proves both that it is there and that it can be used.
    static bool Interactable(const std::string& button) {
        GameObject* g = ButtonPress::Find(button);
        ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
        return b && b->interactable;
    }
    // A message counts whether a toast object carries it or it sits in the shared mMessages()
    // list, so callers need not know which of the two holds it in this frame.
    static bool Toasted(const std::string& message) {
        for (const ImgToast* t : GameObject::FindObjectsOfType<ImgToast>())
            if (t->txtMessage == message) return true;
        for (const std::string& m : ImgToast::mMessages())
            if (m == message) return true;
        return false;
    }
    // The braces in the tests rely on this field order. The defaulted comparison covers all three
    // balances, so one EXPECT_EQ also shows that the other two did not move.
    struct Wallet {
        int coins, diamonds, powers;
        bool operator==(const Wallet&) const = default;
    };
    // The wallet a game killed right now would find: read through a connection of its own.
    static Wallet Stored() {
        // A second SQLite connection sees only committed data, so a balance still in memory or in
        // an open transaction does not show here. A key never written reads as 0.
        std::unique_ptr<Prefs> p = Prefs::Open(Prefs::Current().file());
        return {p->GetInt(GameSettings::KEY_COUNT_COIN, 0), p->GetInt(GameSettings::KEY_COUNT_DIAMOND, 0),
                p->GetInt(GameSettings::KEY_COUNT_POWER, 0)};
    }
    template <typename Toast>
    bool FlyInDone() {
        // Gives up after 600 frames (10 * 60). A toast that was never shown already meets the
        // condition, so cases without a reward can wait on it too.
        return RunUntil([] { return !Toast::Instance()->IsVisible(); }, 10 * kSecond);
    }
};

TEST_F(MetaLayers, PowersBuyWhatTheyCoverAndNothingElse) {
    // The cases sit at and just below each price: 30 powers for the weapon, 1 for 500 coins, 2 for
    // 100 diamonds. A refused press keeps the powers, so 29 stays 29.
    struct Case {
        const char* name;
        int powers;
        const char* button;
        Wallet after;  // once every fly-in has ended
        bool unlocked;
        const char* toast;
    } cases[] = {
        {"weapon with 30", 30, "btnExchange1", {0, 0, 0}, true, "You have get Destroyer"},
        {"weapon with 29", 29, "btnExchange1", {0, 0, 29}, false, "Not enough Powers!"},
        {"coins with 1", 1, "btnExchange2", {500, 0, 0}, false, nullptr},
        {"diamonds with 2", 2, "btnExchange3", {0, 100, 0}, false, nullptr},
        {"weapon with 0", 0, "btnExchange1", {0, 0, 0}, false, "Not enough Powers!"},
        {"coins with 0", 0, "btnExchange2", {0, 0, 0}, false, "Not enough Powers!"},
        {"diamonds with 1", 1, "btnExchange3", {0, 0, 1}, false, "Not enough Powers!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case unlocks the weapon, which would hide btnExchange1 from the later ones;
        // deleting the key locks it again.
        Prefs::Current().DeleteKey(Destroyer()->IsLockedKey());
        GameSettings::SetCountCoin(0);
        GameSettings::SetCountDiamond(0);
        GameSettings::SetCountPower(c.powers);
        // Several cases expect the same refusal text, so one left in the list would satisfy a
        // later case that showed nothing.
        ImgToast::mMessages().clear();
        OpenExchange();
        // The weapon is offered even when the powers fall short; the refusal comes only on the
        // press.
        EXPECT_TRUE(ButtonPress::Find("btnExchange1") != nullptr);
        EXPECT_FALSE(Exchange()->GetImage("imgGet")->gameObject()->activeSelf());
        ASSERT_TRUE(Press(c.button));
        // Before any fly-in ends the store already holds the result.
        EXPECT_EQ(Stored(), c.after);
        EXPECT_EQ(!Destroyer()->IsLocked(), c.unlocked);
        if (c.toast) { EXPECT_TRUE(Toasted(c.toast)); }
        ASSERT_TRUE(FlyInDone<ToastCoinsReceivedPresenter>());
        ASSERT_TRUE(FlyInDone<ToastDiamondReceivedPresenter>());
        // The same wallet is expected after the fly-ins as before them, so a fly-in that added its
        // reward a second time would fail here.
        EXPECT_EQ((Wallet{GameSettings::CountCoin(), GameSettings::CountDiamond(), GameSettings::CountPower()}), c.after);
        // The weapon, once owned, is no longer offered.
        EXPECT_EQ(ButtonPress::Find("btnExchange1") == nullptr, c.unlocked);
        EXPECT_EQ(Exchange()->GetImage("imgGet")->gameObject()->activeSelf(), c.unlocked);
    }
}

TEST_F(MetaLayers, ASecondPressWaitsForTheFirstFlyIn) {
    // Five powers cover all four presses below (1 + 1 + 2 + 1), so a press that has no effect
    // cannot be explained by a lack of powers.
    GameSettings::SetCountPower(5);
    OpenExchange();
    ASSERT_TRUE(Press("btnExchange2"));
    EXPECT_FALSE(Interactable("btnExchange2"));
    // Press() returns true even though the button is disabled, so only the unchanged wallet shows
    // that nothing was bought.
    ASSERT_TRUE(Press("btnExchange2"));
    EXPECT_EQ(Stored(), (Wallet{500, 0, 4}));
    // The fly-in covers the layer: the other exchanges wait for it too.
    ASSERT_TRUE(Press("btnExchange3"));
    EXPECT_EQ(Stored(), (Wallet{500, 0, 4}));
    ASSERT_TRUE(FlyInDone<ToastCoinsReceivedPresenter>());
    EXPECT_TRUE(Interactable("btnExchange2"));
    ASSERT_TRUE(Press("btnExchange2"));
    EXPECT_EQ(Stored(), (Wallet{1000, 0, 3}));
}

TEST_F(MetaLayers, AnExchangeTheStoreRefusesTakesNoPowersAndShowsNoReward) {
    // Enough for either exchange tried below, so a refusal can only come from the store.
    GameSettings::SetCountPower(30);
    OpenExchange();
    const std::filesystem::path file = Prefs::Current().file();
    // From here on every write to the store's log fails, as on a full disk.
    std::unique_ptr<Prefs> sound = Prefs::SetCurrent(nullptr);
    {
        // Has to exist before Prefs::Open(), so that the new connection does its file access
        // through it.
        SqliteFaultVfs fault({SqliteFaultVfs::Call::Write, SqliteFaultVfs::File::Wal, SQLITE_FULL});
        Prefs::SetCurrent(Prefs::Open(file));
        WeaponData::datas();  // the catalogue marks its first item in the new store first
        LogCapture log;
        for (const char* button : {"btnExchange2", "btnExchange1"}) {
            SCOPED_TRACE(button);
            ASSERT_TRUE(Press(button));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "exchange: the store did not keep the payment"));
            EXPECT_EQ(Stored(), (Wallet{0, 0, 30}));
            EXPECT_TRUE(Destroyer()->IsLocked());
            EXPECT_FALSE(ToastCoinsReceivedPresenter::Instance()->IsVisible());
            EXPECT_FALSE(Toasted("You have get Destroyer"));
        }
        EXPECT_TRUE(Interactable("btnExchange2"));
        // Proves that the injected failure was really reached and that the refusals above did not
        // have some other cause.
        EXPECT_GT(fault.hits(), 0);
        // Put back inside this block: the failing store is replaced while the fault object it was
        // opened under still exists.
        Prefs::SetCurrent(std::move(sound));
    }
    // The layer was not reopened, so this also shows that it recovers. The wallet goes from 30
    // powers to 0 with no coins, so nothing of the failed coin exchange was applied late.
    ASSERT_TRUE(Press("btnExchange1"));
    EXPECT_FALSE(Destroyer()->IsLocked());
    EXPECT_EQ(Stored(), (Wallet{0, 0, 0}));
}

TEST_F(MetaLayers, CloseGoesBackToTheHomePage) {
    struct Case {
        const char* open;
        const char* close;
        // A function, not a stored result, because the same question is asked both before and
        // after closing.
        bool (*shown)();
    } cases[] = {
        {"btnNationalDay", "btnClose", [] { return LayerNationalDayPresenter::Instance()->IsVisible(); }},
        {"btnMission", "btnClose", [] { return LayerMissionPresenter::Instance()->IsVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        LoadScene();
        ASSERT_TRUE(Press(c.open));
        EXPECT_TRUE(c.shown());
        EXPECT_FALSE(PageHomePresenter::Instance()->IsVisible());
        ASSERT_TRUE(Press(c.close));
        EXPECT_FALSE(c.shown());
        EXPECT_TRUE(PageHomePresenter::Instance()->IsVisible());
    }
}

TEST_F(MetaLayers, TheMissionLayerGoesRacing) {
    LoadScene();
    ASSERT_TRUE(Press("btnMission"));
    ASSERT_TRUE(Press("btnContinue"));
    EXPECT_FALSE(LayerMissionPresenter::Instance()->IsVisible());
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    EXPECT_TRUE(ButtonPress::Find("btnPause") != nullptr);
}

TEST_F(MetaLayers, AVideoGivesFiftyDiamondsStoredBeforeTheirFlyIn) {
    // The last case is scripted as Rewarded but not ready, so its 0 diamonds come from the missing
    // video and not from the outcome.
    struct Case {
        const char* name;
        ScriptedAds::Outcome outcome;
        bool ready;
        int diamonds;
    } cases[] = {
        {"rewarded", ScriptedAds::Outcome::Rewarded, true, 50},
        {"closed", ScriptedAds::Outcome::Closed, true, 0},
        {"no video", ScriptedAds::Outcome::Rewarded, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings::SetCountDiamond(0);
        ImgToast::mMessages().clear();
        // The service owns the object and the raw pointer is used only within this round, as the
        // next one installs another. With -1 the outcome waits for Deliver(), which leaves time to
        // check the button while the video plays.
        auto* ads = static_cast<ScriptedAds*>(UDK::SetService(std::make_unique<ScriptedAds>(c.outcome, c.ready, -1)));
        LoadScene();
        ASSERT_TRUE(Press("btnDiamond"));
        EXPECT_TRUE(LayerDiamondPresenter::Instance()->IsVisible());
        ASSERT_TRUE(Press("btnGet"));
        EXPECT_EQ(Toasted(NO_VIDEO_MESSAGE), !c.ready);
        if (c.ready) {
            EXPECT_EQ(ads->lastPage(), "");
            EXPECT_FALSE(Interactable("btnGet"));  // while the video plays
            ads->Deliver();
            Frames(1);
        }
        EXPECT_EQ(Stored().diamonds, c.diamonds);
        ASSERT_TRUE(FlyInDone<ToastDiamondReceivedPresenter>());
        EXPECT_EQ(GameSettings::CountDiamond(), c.diamonds);
        // The button has to come back after all three outcomes, also when the video was closed
        // early or never started.
        EXPECT_TRUE(Interactable("btnGet"));
        // Closing leaves the screen below as it was: the home page, never hidden.
        ASSERT_TRUE(Press("btnClose"));
        EXPECT_FALSE(LayerDiamondPresenter::Instance()->IsVisible());
        EXPECT_TRUE(PageHomePresenter::Instance()->IsVisible());
    }
}

}  // namespace
}  // namespace kr
