// The daily sign-in layer over the race scene, on a set clock: what each point of the
// sequence shows, collecting (the reward stored before its fly-in ends, a weapon unlocked at
// once), and the day turning at midnight and at the turn of the year.
#include <memory>

#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_settings.h"
#include "game/data/weapon_data.h"
#include "game/screens/layer_daily.h"
#include "game/screens/page_home.h"
#include "game/ui/reward_toast.h"
#include "game/ui/ui_module.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using KVL7::LayerDaily;
using KVL7::LayerDailyPresenter;
using KVL7::ToastCoinsReceivedPresenter;
using KVL7::ToastDiamondReceivedPresenter;

constexpr int kSecond = 60;  // frames

class DailySignIn : public HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        useClock_.emplace(clock);
    }
    void TearDown() override {
        useClock_.reset();
        HomeScreensTest::TearDown();
    }
    // Loads the scene and opens the layer from the home page's button.
    void Open() {
        LoadScene();
        ASSERT_TRUE(Press("btnSign"));
        ASSERT_NE(Layer(), nullptr);
        ASSERT_TRUE(Layer()->IsVisible());
    }
    static LayerDaily* Layer() {
        LayerDailyPresenter* p = LayerDailyPresenter::Instance();
        return p ? p->typedView() : nullptr;
    }
    static std::string TextOf(const std::string& name) {
        const ui::Text* t = Layer()->GetText(name);
        return t ? t->text : "<none>";
    }
    static bool Visible(const std::string& name) {
        if (const UIModule* m = Layer()->GetModule(name)) return m->IsVisible();
        if (const ui::Image* i = Layer()->GetImage(name)) return i->gameObject()->activeSelf();
        if (const ui::Text* t = Layer()->GetText(name)) return t->gameObject()->activeSelf();
        return false;
    }
    // Slot numbers 1..5 where the image of that prefix is shown.
    static std::vector<int> SlotsShowing(const char* prefix) {
        std::vector<int> shown;
        for (int n = 1; n <= LayerDaily::DAYS; ++n)
            if (Visible(prefix + std::to_string(n))) shown.push_back(n);
        return shown;
    }
    // What a game killed right now would find: the store read through a connection of its own.
    static int Stored(const char* key) { return Prefs::Open(Prefs::Current().file())->GetInt(key, 0); }
    bool FlyInsDone() {
        return RunUntil([] { return !ToastCoinsReceivedPresenter::Instance()->IsVisible() &&
                                    !ToastDiamondReceivedPresenter::Instance()->IsVisible(); },
                        10 * kSecond);
    }

    SettableClock clock{LocalDateTime{2026, 12, 23, 10, 15, 30}};

private:
    std::optional<ScopedClock> useClock_;
};

TEST_F(DailySignIn, EachPointOfTheSequenceShowsItsBlockAndToday) {
    struct Case {
        int count;
        const char* days[5];
        std::vector<int> collected;
        int today;
        const char* module;
        const char* offer;  // txtDoubleCount, for coins and diamonds
    } cases[] = {
        {0, {"DAY 1", "DAY 2", "DAY 3", "DAY 4", "DAY 5"}, {}, 1, "moduleDouble", "300"},
        {7, {"DAY 6", "DAY 7", "DAY 8", "DAY 9", "DAY 10"}, {1, 2}, 3, "moduleWeapon", nullptr},
        {23, {"DAY 21", "DAY 22", "DAY 23", "DAY 24", "DAY 25"}, {1, 2, 3}, 4, "moduleDouble", "4500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GameSettings::SetCountSignIn(c.count);
        Open();
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(TextOf("txtDay" + std::to_string(n)), c.days[n - 1]);
        EXPECT_EQ(SlotsShowing("imgGet"), c.collected);
        EXPECT_EQ(SlotsShowing("imgHilight"), std::vector<int>{c.today});
        EXPECT_TRUE(Visible(c.module));
        EXPECT_FALSE(Visible("moduleWaiting"));
        EXPECT_FALSE(Visible(c.module == std::string("moduleDouble") ? "moduleWeapon" : "moduleDouble"));
        if (c.offer) { EXPECT_EQ(TextOf("txtDoubleCount"), c.offer); }
        // Items show their picture without an amount; coins and diamonds show both.
        const auto& list = LayerDailyPresenter::ListFor(c.count);
        for (int n = 1; n <= 5; ++n) {
            const bool currency = list[size_t(n - 1)].type <= LayerDailyPresenter::TYPE_DIAMOND;
            EXPECT_EQ(Visible("txtCount" + std::to_string(n)), currency) << "slot " << n;
            EXPECT_NE(Layer()->GetImage("imgDay" + std::to_string(n))->sprite(), nullptr) << "slot " << n;
        }
        Press("btnClose");
    }
    EXPECT_EQ(LayerDailyPresenter::Instance()->currentDailyInfo,
              (LayerDaily::DailyInfo{LayerDailyPresenter::TYPE_COIN, 1500}));
}

TEST_F(DailySignIn, FreshInstallCollectsItsDiamondsOnceAndThenCountsDownToMidnight) {
    Open();
    EXPECT_EQ(TextOf("txtCount1"), "X100");
    ASSERT_TRUE(Press("btnCollect2"));
    EXPECT_FALSE(Layer()->IsVisible());
    EXPECT_TRUE(KVL7::PageHomePresenter::Instance()->IsVisible());
    // The fly-in is still playing, and the reward and the day are already in the store.
    EXPECT_TRUE(ToastDiamondReceivedPresenter::Instance()->IsVisible());
    EXPECT_EQ(Stored(GameSettings::KEY_COUNT_DIAMOND), 100);
    EXPECT_EQ(Stored(GameSettings::KEY_COUNT_SIGNIN), 1);
    EXPECT_EQ(GameSettings::SignInDataTime(), "12/23/2026");
    EXPECT_EQ(GameSettings::SigninObtainedDate(), 357);
    ASSERT_TRUE(FlyInsDone());
    EXPECT_EQ(GameSettings::CountDiamond(), 100);

    ASSERT_TRUE(Press("btnSign"));
    EXPECT_TRUE(Visible("moduleWaiting"));
    EXPECT_FALSE(Visible("moduleDouble"));
    EXPECT_FALSE(Visible("moduleWeapon"));
    EXPECT_EQ(SlotsShowing("imgGet"), std::vector<int>{1});
    EXPECT_EQ(TextOf("txtTime"), "13:44:30");
    // The countdown moves with the clock, once a second.
    clock.AdvanceSeconds(61);
    Frames(kSecond + 1);
    EXPECT_EQ(TextOf("txtTime"), "13:43:29");
    // Nothing more to collect today, however the buttons are reached.
    LayerDailyPresenter::Instance()->Execute(KVL7::LayerDailyAction::btnCollect2, nullptr);
    EXPECT_EQ(GameSettings::CountSignIn(), 1);
    EXPECT_EQ(GameSettings::CountDiamond(), 100);
}

TEST_F(DailySignIn, AWeaponRewardIsUnlockedAtOnceWithoutAFlyIn) {
    GameSettings::SetCountSignIn(2);  // infoList1 slot 3: weapon 3
    const StoreObject* lucille = WeaponData::GetWeapon(3);
    ASSERT_TRUE(lucille->IsLocked());
    Open();
    EXPECT_TRUE(Visible("moduleWeapon"));
    ASSERT_TRUE(Press("btnCollect1"));
    EXPECT_FALSE(lucille->IsLocked());
    EXPECT_EQ(Stored(lucille->IsLockedKey().c_str()), 1);
    EXPECT_EQ(GameSettings::CountSignIn(), 3);
    EXPECT_FALSE(ToastCoinsReceivedPresenter::Instance()->IsVisible());
    EXPECT_FALSE(ToastDiamondReceivedPresenter::Instance()->IsVisible());
    EXPECT_EQ(GameSettings::CountDiamond(), 0);
    EXPECT_EQ(GameSettings::CountCoin(), 0);
}

TEST_F(DailySignIn, TheNextRewardComesUpAtMidnightAlsoAcrossTheYear) {
    struct Case {
        const char* name;
        LocalDateTime evening;
        const char* lastSecond;  // the countdown one second before midnight
        const char* nextDate;
        int nextDayOfYear;
    } cases[] = {
        {"midnight", {2026, 12, 30, 23, 58, 0}, "00:00:01", "12/31/2026", 365},
        {"new year", {2026, 12, 31, 23, 58, 0}, "00:00:01", "1/1/2027", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings::SetCountSignIn(0);
        GameSettings::SetSignInDataTime("");
        clock.Set(c.evening);
        Open();
        ASSERT_TRUE(Press("btnCollect2"));
        ASSERT_TRUE(FlyInsDone());
        ASSERT_TRUE(Press("btnSign"));
        ASSERT_TRUE(Visible("moduleWaiting"));
        LocalDateTime lastSecond = c.evening;
        lastSecond.minute = 59;
        lastSecond.second = 59;
        clock.Set(lastSecond);
        Frames(kSecond + 1);
        EXPECT_EQ(TextOf("txtTime"), c.lastSecond);
        // Midnight passes while the layer is open: it offers the next day's reward.
        clock.AdvanceSeconds(2);
        Frames(kSecond + 1);
        EXPECT_FALSE(Visible("moduleWaiting"));
        EXPECT_TRUE(Visible("moduleDouble"));
        EXPECT_EQ(SlotsShowing("imgGet"), std::vector<int>{1});
        EXPECT_EQ(SlotsShowing("imgHilight"), std::vector<int>{2});
        ASSERT_TRUE(Press("btnCollect2"));
        EXPECT_EQ(GameSettings::CountSignIn(), 2);
        EXPECT_EQ(GameSettings::SignInDataTime(), c.nextDate);
        EXPECT_EQ(GameSettings::SigninObtainedDate(), c.nextDayOfYear);
        EXPECT_EQ(Stored(GameSettings::KEY_COUNT_DIAMOND), 250);
        ASSERT_TRUE(FlyInsDone());
        Prefs::Current().SetInt(GameSettings::KEY_COUNT_DIAMOND, 0);
    }
}

TEST_F(DailySignIn, MissedDaysDoNotResetTheSequence) {
    GameSettings::SetCountSignIn(11);
    GameSettings::SetSignInDataTime("12/1/2026");
    Open();
    EXPECT_EQ(TextOf("txtDay1"), "DAY 11");
    EXPECT_EQ(SlotsShowing("imgHilight"), std::vector<int>{2});
    ASSERT_TRUE(Press("btnCollect2"));
    ASSERT_TRUE(FlyInsDone());
    EXPECT_EQ(GameSettings::CountCoin(), 1000);  // infoList3 slot 2
}

}  // namespace
}  // namespace kr
