/*
 * Checks the saved settings and the three currency balances against a preferences store in a
 * temporary directory. A test that touches the store creates a TempDataDir first and so starts
 * from a fresh install. Values go in through the setters and come back either through the getters
 * or straight from Prefs by key, which pins down key names and types. One parameterised suite
 * applies the same spending rules to each currency, and number formatting is checked without any
 * store.
 */
#include "game/data/game_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

TEST(GameSettings, FreshInstallDefaults) {
    TempDataDir data;
    EXPECT_EQ(GameSettings::MusicSwitch(), 1);
    EXPECT_EQ(GameSettings::SoundSwitch(), 1);
    EXPECT_EQ(GameSettings::VibrateSwitch(), 1);
    EXPECT_EQ(GameSettings::SensitivityValue(), 1.0f);
    EXPECT_EQ(GameSettings::CountCoin(), 0);
    EXPECT_EQ(GameSettings::CountDiamond(), 0);
    EXPECT_EQ(GameSettings::CountPower(), 0);
    EXPECT_EQ(GameSettings::SignInDataTime(), "");
    EXPECT_EQ(GameSettings::CountSignIn(), 0);
    EXPECT_EQ(GameSettings::SigninObtainedDate(), 0);
    EXPECT_EQ(GameSettings::CountCoinStr(), "0");
}

// Every value lands under its own key with its own type, and survives a restart.
TEST(GameSettings, ValuesAreStoredUnderTheirKeys) {
    TempDataDir data;
    GameSettings::SetMusicSwitch(0);
    GameSettings::SetSoundSwitch(0);
    GameSettings::SetVibrateSwitch(0);
    // 1.75 is exact in binary, so the float can be compared with == after the round trip.
    GameSettings::SetSensitivityValue(1.75f);
    GameSettings::SetCountCoin(11);
    GameSettings::SetCountDiamond(22);
    GameSettings::SetCountPower(33);
    GameSettings::SetSignInDataTime("12/23/2026");
    GameSettings::SetCountSignIn(4);
    GameSettings::SetSigninObtainedDate(357);
    data.ReopenPrefs();
    // Taken after ReopenPrefs, so the reads below go to the reopened store.
    Prefs& p = Prefs::Current();
    // The fallback of -1 differs from every stored value, so a missing key cannot pass for a
    // stored 0.
    EXPECT_EQ(p.GetInt("KEY_MUSIC_SWITCH", -1), 0);
    EXPECT_EQ(p.GetInt("KEY_SOUND_SWITCH", -1), 0);
    EXPECT_EQ(p.GetInt("KEY_VIBRATE_SWITCH", -1), 0);
    // The key says SWITCH but holds a float. Saved settings depend on the spelling, so it has to
    // stay.
    EXPECT_EQ(p.GetFloat("KEY_SENSITIVITY_SWITCH", -1.0f), 1.75f);
    EXPECT_EQ(p.GetInt("KEY_COUNT_COIN", -1), 11);
    EXPECT_EQ(p.GetInt("KEY_COUNT_DIAMOND", -1), 22);
    EXPECT_EQ(p.GetInt("KEY_COUNT_POWER", -1), 33);
    EXPECT_EQ(p.GetString("KEY_SIGNIN_DATE_TIME", "-"), "12/23/2026");
    EXPECT_EQ(p.GetInt("KEY_COUNT_SIGNIN", -1), 4);
    EXPECT_EQ(p.GetInt("KEY_SIGNIN_OBTAINED", -1), 357);
    EXPECT_EQ(GameSettings::SensitivityValue(), 1.75f);
    EXPECT_EQ(GameSettings::SignInDataTime(), "12/23/2026");
}

TEST(GameSettings, ValuesWrittenElsewhereAreSeenAtOnce) {
    TempDataDir data;
    // This first read matters: a getter that cached its value would still answer 0 after the
    // direct write below.
    EXPECT_EQ(GameSettings::CountDiamond(), 0);
    Prefs::Current().SetInt("KEY_COUNT_DIAMOND", 40);  // another screen's write
    EXPECT_EQ(GameSettings::CountDiamond(), 40);
}

// Bundles the four functions of one currency, so a single test body can serve all of them.
struct Currency {
    const char* name;
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<void(int)> add;
    std::function<bool(int)> sub;
};

class Wallet : public ::testing::TestWithParam<Currency> {};

TEST_P(Wallet, SpendsOnlyWhatTheBalanceCovers) {
    TempDataDir data;
    const Currency& c = GetParam();
    struct Case {
        int balance, price;
        bool ok;
        int after;
    };
    // A price is accepted when the balance is at least as large, and a refusal leaves the balance
    // alone: 49 stays 49 for a price of 50. A price of 0 succeeds even on an empty wallet. A
    // negative price counts as covered and adds: 7 - (-3) = 10.
    const Case cases[] = {{50, 50, true, 0}, {49, 50, false, 49}, {51, 50, true, 1},
                          {0, 0, true, 0},   {0, 1, false, 0},    {7, -3, true, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.balance) + " - " + std::to_string(k.price));
        c.set(k.balance);
        EXPECT_EQ(c.sub(k.price), k.ok);
        EXPECT_EQ(c.get(), k.after);
    }
    // Setting replaces the 10 left by the last case, while adding accumulates: 5 + 10 + 0 = 15.
    c.set(5);
    c.add(10);
    c.add(0);
    EXPECT_EQ(c.get(), 15);
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Currency.
// Without it, failures would print the raw bytes of the struct.
void PrintTo(const Currency& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Currencies, Wallet,
    ::testing::Values(Currency{"Coin", GameSettings::CountCoin, GameSettings::SetCountCoin, GameSettings::AddCountCoin,
                               GameSettings::SubCountCoin},
                      Currency{"Diamond", GameSettings::CountDiamond, GameSettings::SetCountDiamond,
                               GameSettings::AddCountDiamond, GameSettings::SubCountDiamond},
                      Currency{"Power", GameSettings::CountPower, GameSettings::SetCountPower,
                               GameSettings::AddCountPower, GameSettings::SubCountPower}),
    [](const auto& info) { return std::string(info.param.name); });

// Spending 60 of 100 coins leaves 40, and the power wallet refuses even 1 although the other two
// hold money.
TEST(GameSettings, CurrenciesAreIndependent) {
    TempDataDir data;
    GameSettings::AddCountCoin(100);
    GameSettings::AddCountDiamond(7);
    EXPECT_TRUE(GameSettings::SubCountCoin(60));
    EXPECT_FALSE(GameSettings::SubCountPower(1));
    EXPECT_EQ(GameSettings::CountCoin(), 40);
    EXPECT_EQ(GameSettings::CountDiamond(), 7);
    EXPECT_EQ(GameSettings::CountPower(), 0);
}

TEST(GameSettings, FormatNum) {
    // The band is chosen from the whole number, before rounding to one decimal. 999999 is below a
    // million, so it is divided by 1000 to 999.999 and rounds up to 1000.0k. The last row is the
    // largest 32-bit int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-2000, "-2000"},  // negatives stay plain
        {999, "999"},
        {1000, "1.0k"},
        {1500, "1.5k"},
        {1049, "1.0k"},
        {1050, "1.0k"},  // 1.05 as a float is just below 1.05
        {1250, "1.3k"},  // an exact half rounds away from zero
        {1750, "1.8k"},
        {12345, "12.3k"},
        {999949, "999.9k"},
        {999999, "1000.0k"},  // stays in the lower band
        {1000000, "1.0m"},
        {1234567, "1.2m"},
        {999999999, "1000.0m"},
        {1000000000, "1.0b"},
        {2000000000, "2.0b"},
        {2147483647, "2.1b"},
    };
    for (auto [num, text] : cases) {
        SCOPED_TRACE(num);
        EXPECT_EQ(GameSettings::FormatNum(num), text);
    }
}

TEST(GameSettings, BalanceStringsFollowTheWallet) {
    TempDataDir data;
    GameSettings::SetCountCoin(1500);
    GameSettings::SetCountDiamond(999);
    GameSettings::SetCountPower(1234567);
    EXPECT_EQ(GameSettings::CountCoinStr(), "1.5k");
    EXPECT_EQ(GameSettings::CountDiamondStr(), "999");
    EXPECT_EQ(GameSettings::CountPowerStr(), "1.2m");
}

}  // namespace
}  // namespace kr
