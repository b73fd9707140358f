/*
 * Checks the reward arithmetic of a race result for each kind of level, then its random multiplier
 * and its JSON form. The parameterised test builds a result from a level type, a success flag and
 * a tally, and compares each reward with the figures in its row. The doubled total is checked
 * against the multiplier the result drew itself, so those rows hold for any draw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/race/level_result.h"

namespace kr {
namespace {

using T = LevelData::LEVELTYPE;

struct Case {
    const char* what;
    T type;
    bool success;
    LevelResult::Tally tally;
    int standingReward, killReward, diamondReward, totalReward;
};

class LevelResultSums : public ::testing::TestWithParam<Case> {};

TEST_P(LevelResultSums, RewardsFollowTheLevelType) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    const LevelResult r(c.type, c.success, c.tally);
    EXPECT_EQ(r.leveltype, c.type);
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.standing, c.tally.standing);
    EXPECT_EQ(r.kills, c.tally.kills);
    EXPECT_EQ(r.standingReward, c.standingReward);
    EXPECT_EQ(r.killReward, c.killReward);
    EXPECT_EQ(r.diamondReward, c.diamondReward);
    EXPECT_EQ(r.totalReward, c.totalReward);
    EXPECT_EQ(r.powers, 1);
    EXPECT_EQ(r.DoubleTotalReward(), r.totalReward * r.doubleCount);
}

// Each place behind first takes 5 off 100, so standing 8 gives 100 - 40 = 60. A kill adds 50, and
// a box adds 50 to the diamonds on a diamond run: 37 + 50 = 87. What enters the total depends on
// the type: the normal race lost in third sums 90 + 50 = 140 and leaves its 4 diamonds out, while
// the challenge totals 0 despite its parts.
INSTANTIATE_TEST_SUITE_P(
    Races, LevelResultSums,
    ::testing::Values(
        Case{"first with two kills", T::NORMAL, true, {0, 2, 0, 0}, 100, 100, 0, 200},
        Case{"ninth place", T::NORMAL, true, {8, 0, 0, 0}, 60, 0, 0, 60},
        Case{"died third with a kill", T::NORMAL, false, {2, 1, 4, 0}, 90, 50, 4, 140},
        Case{"diamond run, 37 diamonds and a box", T::DIAMOND, true, {0, 0, 37, 1}, 100, 0, 87, 87},
        Case{"boss race lost", T::BOSS, false, {0, 0, 12, 2}, 100, 0, 300, 300},
        Case{"challenge", T::CHALLENGE, true, {3, 2, 9, 0}, 85, 100, 9, 0}));

TEST(LevelResult, DoubleCountIsTwoThreeOrFourAndAllAppear) {
    Random::InitState(11);
    bool seen[5] = {};
    // With a fixed seed the 400 draws repeat from run to run, so seeing all three values does not
    // depend on luck.
    for (int i = 0; i < 400; ++i) {
        const LevelResult r(T::NORMAL, true, {});
        ASSERT_GE(r.doubleCount, 2);
        ASSERT_LE(r.doubleCount, 4);
        seen[r.doubleCount] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST(LevelResult, JsonCarriesEveryField) {
    const LevelResult r(T::DIAMOND, true, {1, 0, 20, 1});
    const auto j = nlohmann::json::parse(r.ToJson());
    EXPECT_EQ(j["leveltype"], "DIAMOND");
    EXPECT_EQ(j["success"], true);
    EXPECT_EQ(j["standing"], 1);
    EXPECT_EQ(j["standingReward"], 95);
    EXPECT_EQ(j["diamondReward"], 70);
    EXPECT_EQ(j["totalReward"], 70);
    EXPECT_EQ(j["doubleCount"], r.doubleCount);
    EXPECT_EQ(j["powers"], 1);
}

}  // namespace
}  // namespace kr
