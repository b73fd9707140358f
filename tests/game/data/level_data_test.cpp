/*
 * Checks the level tables, the stored progress that selects a level from them, and the random
 * choice of opponents. Progress goes through Prefs in a temporary directory; the current index and
 * the challenge index are then mapped onto fixed tables of 20 levels and 9 challenge steps. Levels
 * point into one shared catalogue of section, road and opponent lists, so many checks compare
 * addresses to prove which list is meant. Opponents are drawn in two steps: a slot number picks a
 * tier, then a random entry of that tier is returned.
 */
#include "game/data/level_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/level_catalogue.h"
#include "game/data/store_object.h"
#include "engine/core/random.h"
#include "game/data/weapon_data.h"

namespace kr {
namespace {

using LT = LevelData::LEVELTYPE;
using RT = LevelData::ROADTYPE;

const LevelCatalogue& Cat() { return LevelData::Catalogue(); }

TEST(LevelData, FreshInstallStartsAtTheBeginning) {
    TempDataDir data;
    EXPECT_EQ(LevelData::CurrentIndex(), 0);
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_IDLE);
    EXPECT_EQ(LevelData::ChallengeIndex(), 0);
    EXPECT_EQ(LevelData::ChallengeChance(), 0);
    // Compares addresses: the level is a reference into the table, not a copy.
    EXPECT_EQ(&LevelData::CurrentLevel(), &LevelData::datas()[0]);
    EXPECT_EQ(&LevelData::ChallengeLevel(), &LevelData::challenges()[0]);
}

TEST(LevelData, ProgressIsStoredUnderItsKeys) {
    TempDataDir data;
    LevelData::SetCurrentIndex(12);
    LevelData::SetChallengeState(LevelData::CHALLENGE_GOING);
    LevelData::SetChallengeIndex(4);
    LevelData::SetChallengeChance(3);
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_LEVEL_INDEX", -1), 12);
    // CHALLENGE_GOING is saved as the number 1, so renumbering the states would change the meaning
    // of existing saves.
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_STATE", -1), 1);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_INDEX", -1), 4);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_CHANCE", -1), 3);
    EXPECT_EQ(LevelData::CurrentIndex(), 12);
}

TEST(LevelData, CurrentLevelRepeatsTheLastTenAfterTheTwentieth) {
    TempDataDir data;
    // Below 20 the index is used as it is. From 20 on, it becomes 10 plus the index modulo 10: 25
    // gives 15, 30 gives 10 and 1005 gives 15. The first ten levels never come back.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {9, 9},   {19, 19}, {20, 10},  {25, 15},
                                         {29, 19}, {30, 10}, {39, 19}, {40, 10}, {1005, 15}};
    for (auto [index, expected] : cases) {
        SCOPED_TRACE(index);
        LevelData::SetCurrentIndex(index);
        EXPECT_EQ(&LevelData::CurrentLevel(), &LevelData::datas()[size_t(expected)]);
    }
}

// The setter keeps the negative number. Only the lookup falls back to level 0, and the error it
// logs names the stored index.
TEST(LevelData, NegativeStoredIndexPlaysTheFirstLevel) {
    TempDataDir data;
    LevelData::SetCurrentIndex(-3);
    LogCapture capture;
    EXPECT_EQ(&LevelData::CurrentLevel(), &LevelData::datas()[0]);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "-3"));
}

TEST(LevelData, ChallengeLevelWrapsAroundNineSteps) {
    TempDataDir data;
    // The step is the index modulo 9, so 17 gives 8 and 18 starts over at 0.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {8, 8}, {9, 0}, {10, 1}, {17, 8}, {18, 0}};
    for (auto [index, expected] : cases) {
        SCOPED_TRACE(index);
        LevelData::SetChallengeIndex(index);
        EXPECT_EQ(&LevelData::ChallengeLevel(), &LevelData::challenges()[size_t(expected)]);
    }
}

// The lists are held by address, so a row states which list a level uses. Comparing contents would
// not do: OverThemeSpeed1 and OverThemeSpeed2 are equal but separate.
struct LevelRow {
    LT type;
    const LevelData::OverGroups* over;
    const LevelData::RoadGroups* road;
    RT roadType;
    const LevelData::AISlots* ai;
    float length;
};

TEST(LevelData, ProgressionLevelsMatchTheTable) {
    const LevelCatalogue& c = Cat();
    // The length is not passed to a level but follows from its over groups, at 200 for each
    // section: six sections give 1200 and ten give 2000. The two boss levels have a fixed 200000
    // instead.
    const LevelRow rows[] = {
        {LT::NORMAL, &c.OverThemebeginning1, &c.RoadThemeMixed, RT::SEQUENCE, &c.RookieLevelAi, 1200},
        {LT::NORMAL, &c.OverThemebeginning2, &c.RoadThemeMixed, RT::LOOP, &c.RookieLevelAi, 1200},
        {LT::NORMAL, &c.OverThemebeginning3, &c.RoadThemeLiving, RT::LOOP, &c.RookieLevelAi, 1400},
        {LT::NORMAL, &c.OverThemebeginning4, &c.RoadThemeCBD, RT::LOOP, &c.RookieLevelAi, 1600},
        {LT::DIAMOND, &c.OverThemebeginning5, &c.RoadThemeMixed, RT::SEQUENCE, &c.RookieLevelAi, 1200},
        {LT::NORMAL, &c.OverThemebeginning6, &c.RoadThemeMixed, RT::LOOP, &c.RookieLevelAi, 1800},
        {LT::NORMAL, &c.OverThemebeginning7, &c.RoadThemeLiving, RT::LOOP, &c.EasyLevelAi, 1800},
        {LT::NORMAL, &c.OverThemebeginning8, &c.RoadThemeMixed, RT::LOOP, &c.EasyLevelAi, 2000},
        {LT::NORMAL, &c.OverThemebeginning9, &c.RoadThemeMixed, RT::LOOP, &c.EasyLevelAi, 2000},
        {LT::BOSS, &c.OverThemebeginning10, &c.RoadThemeOffice, RT::LOOP, &c.EasyLevelAi, 200000},
        {LT::NORMAL, &c.OverThemeNormal1, &c.RoadThemeMixed, RT::SEQUENCE, &c.EasyLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeBarrier1, &c.RoadThemeMixed, RT::LOOP, &c.EasyLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeSpeed1, &c.RoadThemeLiving, RT::LOOP, &c.EasyLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeTruck1, &c.RoadThemeCBD, RT::LOOP, &c.NormalLevelAi, 2000},
        {LT::DIAMOND, &c.OverThemeDiamond, &c.RoadThemeMixed, RT::SEQUENCE, &c.NormalLevelAi, 1200},
        {LT::NORMAL, &c.OverThemeNormal2, &c.RoadThemeMixed, RT::LOOP, &c.NormalLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeBarrier2, &c.RoadThemeLiving, RT::LOOP, &c.NormalLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeSpeed2, &c.RoadThemeMixed, RT::LOOP, &c.NormalLevelAi, 2000},
        {LT::NORMAL, &c.OverThemeTruck2, &c.RoadThemeMixed, RT::LOOP, &c.HardLevelAi, 2000},
        {LT::BOSS, &c.OverThemeBoss, &c.RoadThemeOffice, RT::LOOP, &c.HardLevelAi, 200000},
    };
    // Fatal, since the loop indexes both tables up to 19.
    ASSERT_EQ(LevelData::datas().size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const LevelData& l = LevelData::datas()[i];
        EXPECT_EQ(l.type, rows[i].type);
        EXPECT_EQ(l.map, "SceneTest");
        EXPECT_EQ(l.overGroups, rows[i].over);
        EXPECT_EQ(l.roadGroups, rows[i].road);
        EXPECT_EQ(l.roadType, rows[i].roadType);
        EXPECT_EQ(l.aiList, rows[i].ai);
        EXPECT_EQ(l.length, rows[i].length);
    }
}

TEST(LevelData, ChallengeStepsAreNineSeparateRecords) {
    const LevelCatalogue& c = Cat();
    ASSERT_EQ(LevelData::challenges().size(), 9u);
    // Collects addresses, because the nine records have equal contents. The wrap-around test
    // relies on them being separate to tell one step from another.
    std::set<const LevelData*> distinct;
    for (const LevelData& l : LevelData::challenges()) {
        distinct.insert(&l);
        EXPECT_EQ(l.type, LT::CHALLENGE);
        EXPECT_EQ(l.map, "SceneTest");
        EXPECT_EQ(l.overGroups, &c.TestChallenges);
        EXPECT_EQ(l.roadGroups, &c.RoadThemeMixed);
        EXPECT_EQ(l.roadType, RT::SEQUENCE);
        EXPECT_EQ(l.aiList, &c.EasyLevelAi);
        EXPECT_EQ(l.length, 2000.0f);
    }
    EXPECT_EQ(distinct.size(), 9u);
}

TEST(LevelData, OverGroupLengthCountsUpToTheFirstNull) {
    const LevelCatalogue& c = Cat();
    // The terminating null is counted too, so the result is one more than the number of sections.
    // The road length uses one less than this count: (7 - 1) * 200 = 1200.
    EXPECT_EQ(LevelData::datas()[0].OverGroupLength(), 7);   // 6 sections
    EXPECT_EQ(LevelData::datas()[10].OverGroupLength(), 11);  // 10 sections
    EXPECT_EQ(LevelData::datas()[9].OverGroupLength(), 11);

    // No null at all: the array length.
    const LevelData::OverGroups full(5, &c.Start);
    // The level keeps only a pointer to the list, so the local list has to outlive it.
    const LevelData noNull(LT::NORMAL, "SceneTest", &full, RT::LOOP, &c.RoadThemeCBD, &c.EasyLevelAi);
    EXPECT_EQ(noNull.OverGroupLength(), 5);
    // Without a null the last section still gets no road: (5 - 1) * 200 = 800, although five
    // sections are listed. A list therefore needs its closing null for its full length.
    EXPECT_EQ(noNull.length, 800.0f);

    // A null first entry: one empty section and no road.
    const LevelData::OverGroups none = {nullptr, &c.Start};
    const LevelData empty(LT::NORMAL, "SceneTest", &none, RT::LOOP, &c.RoadThemeCBD, &c.EasyLevelAi);
    EXPECT_EQ(empty.OverGroupLength(), 1);
    // The count is 1 for the null itself, so (1 - 1) * 200 = 0. The entry after the null is never
    // reached.
    EXPECT_EQ(empty.length, 0.0f);
}

// The three lists differ in content and length of road, yet the boss type alone decides the
// result.
TEST(LevelData, BossLengthIgnoresItsOverGroups) {
    const LevelCatalogue& c = Cat();
    for (const auto* over : {&c.OverThemebeginning1, &c.OverThemeNormal1, &c.OverThemeBoss}) {
        const LevelData boss(LT::BOSS, "SceneTest", over, RT::LOOP, &c.RoadThemeOffice, &c.HardLevelAi);
        EXPECT_EQ(boss.length, 200000.0f);
    }
}

TEST(LevelCatalogue, ThemesHoldTheirSectionsInRoadOrder) {
    const LevelCatalogue& c = Cat();
    using G = LevelData::OverGroups;
    // Fills a theme up to the 11 slots the catalogue uses, so ten sections still leave one closing
    // null. It works on a copy, and the expected themes can be written without their nulls.
    auto pad = [](G g) {
        g.resize(11, nullptr);
        return g;
    };
    // The elements are pointers, so this checks that each slot refers to the right section list of
    // the catalogue, in order.
    EXPECT_EQ(c.OverThemebeginning1, pad({&c.Start, &c.Empty, &c.BarrierLess, &c.BarrierLess, &c.Empty, &c.BarrierLess}));
    EXPECT_EQ(c.OverThemebeginning5,
              pad({&c.Empty, &c.DiamondLess, &c.DiamondLess, &c.DiamondMore, &c.DiamondLess, &c.DiamondEnd}));
    EXPECT_EQ(c.OverThemebeginning9, pad({&c.Start, &c.BarrierLess, &c.BarrierMore, &c.TruckLess, &c.TruckLess,
                                          &c.SpeedLess, &c.TruckLess, &c.SpeedMore, &c.Treasure, &c.SpeedMore}));
    EXPECT_EQ(c.OverThemeBoss, pad(G(10, &c.Empty)));
    // Equal sequences, separate arrays.
    EXPECT_EQ(c.OverThemeSpeed2, c.OverThemeSpeed1);
    EXPECT_EQ(c.OverThemeTruck2, c.OverThemeTruck1);
    EXPECT_EQ(c.TestChallenges, c.OverThemeNormal1);
    EXPECT_NE(&c.OverThemeSpeed2, &c.OverThemeSpeed1);
    EXPECT_EQ(c.OverThemeNormal1.size(), 11u);
}

TEST(LevelCatalogue, SectionAndSceneryNames) {
    const LevelCatalogue& c = Cat();
    EXPECT_EQ(c.Start, (LevelData::SectionList{"Start_1", "Start_2", "Start_3", "Start_4"}));
    EXPECT_EQ(c.BarrierMore, (LevelData::SectionList{"Barrier_More_1", "Barrier_More_2", "Barrier_More_3"}));
    EXPECT_EQ(c.DiamondEnd, (LevelData::SectionList{"Diamond_End_1", "Diamond_End_2"}));
    EXPECT_EQ(c.Empty, (LevelData::SectionList{""}));
    EXPECT_EQ(c.Road_Bridge, (LevelData::SectionList{"Road_City_Bridge_1"}));
    EXPECT_EQ(c.Road_Office.back(), "Road_City_Office_4");
    ASSERT_EQ(c.RoadThemeMixed.size(), 10u);
    EXPECT_EQ(c.RoadThemeMixed[0], &c.Road_Bridge);
    // After the bridge: CBD, living quarter, office quarter in turn.
    for (size_t k = 1; k < 10; ++k) {
        SCOPED_TRACE(k);
        // Position 0 is the bridge, so the cycle starts at 1: k = 1 gives CBD, 2 living, 3 office,
        // and 4 is CBD again. The last position, 9, is an office quarter.
        const LevelData::SectionList* expected[] = {&c.Road_CBD, &c.Road_Living, &c.Road_Office};
        EXPECT_EQ(c.RoadThemeMixed[k], expected[(k - 1) % 3]);
    }
}

TEST(LevelCatalogue, TiersAndSlotTables) {
    const LevelCatalogue& c = Cat();
    for (const auto* tier : {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard}) EXPECT_EQ(tier->size(), 16u);
    // (motor, weapon, rider) as the tables read, though the constructor takes motor, rider, weapon.
    EXPECT_EQ(c.AiRookie[2]->motorID, 0);
    // The three ids of this entry all differ, so swapping weapon and rider would show. The same
    // holds for the other two samples.
    EXPECT_EQ(c.AiRookie[2]->weaponID, 1);
    EXPECT_EQ(c.AiRookie[2]->riderID, 7);
    EXPECT_EQ(c.AiHard[0]->motorID, 8);
    EXPECT_EQ(c.AiHard[0]->weaponID, 13);
    EXPECT_EQ(c.AiHard[0]->riderID, 10);
    EXPECT_EQ(c.AiNormal[15]->motorID, 7);
    EXPECT_EQ(c.AiNormal[15]->weaponID, 4);
    EXPECT_EQ(c.AiNormal[15]->riderID, 1);
    // The second half of the easy tier repeats the first with separate instances.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Equal ids but different addresses: the tier has 16 entries of its own, not 8 listed
        // twice.
        EXPECT_NE(c.AiEasy[i], c.AiEasy[i + 8]);
        EXPECT_EQ(c.AiEasy[i]->motorID, c.AiEasy[i + 8]->motorID);
        EXPECT_EQ(c.AiEasy[i]->weaponID, c.AiEasy[i + 8]->weaponID);
        EXPECT_EQ(c.AiEasy[i]->riderID, c.AiEasy[i + 8]->riderID);
    }
    // Each table has eight slots, and the higher slots never hold an easier tier than the lower
    // ones. From one level table to the next the mix shifts upwards: slot 7 goes from easy to
    // normal, stays there, then becomes hard.
    const LevelData::AITier *R = &c.AiRookie, *E = &c.AiEasy, *N = &c.AiNormal, *H = &c.AiHard;
    EXPECT_EQ(c.RookieLevelAi, (LevelData::AISlots{R, R, R, R, R, R, R, E}));
    EXPECT_EQ(c.EasyLevelAi, (LevelData::AISlots{R, R, E, E, E, E, E, N}));
    EXPECT_EQ(c.NormalLevelAi, (LevelData::AISlots{R, E, E, E, E, N, N, N}));
    EXPECT_EQ(c.HardLevelAi, (LevelData::AISlots{E, E, E, N, N, N, N, H}));
}

// The tiers store bare ids. Each one has to lead to an item with that same id and, for motors and
// riders, of the right type, so removing a store item can break a tier.
TEST(LevelCatalogue, NoTierHoldsARangedWeaponAndItemsResolve) {
    TempDataDir data;
    const LevelCatalogue& c = Cat();
    for (const auto* tier : {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard}) {
        for (const LevelData::AIInfo* ai : *tier) {
            SCOPED_TRACE(std::to_string(ai->motorID) + "," + std::to_string(ai->weaponID) + "," +
                         std::to_string(ai->riderID));
            EXPECT_NE(ai->Weapon()->attr1, WeaponData::POWERTYPE_RANGED);
            EXPECT_EQ(ai->Weapon()->id, ai->weaponID);
            EXPECT_EQ(ai->Motor()->id, ai->motorID);
            EXPECT_EQ(ai->Rider()->id, ai->riderID);
            EXPECT_EQ(ai->Motor()->objType, StoreObject::ObjectType::MOTOR);
            EXPECT_EQ(ai->Rider()->objType, StoreObject::ObjectType::RIDER);
        }
    }
}

// Looks for the very same instance. An entry of another tier with equal ids does not count.
bool InTier(const LevelData::AITier& tier, const LevelData::AIInfo* ai) {
    return std::find(tier.begin(), tier.end(), ai) != tier.end();
}

TEST(LevelData, RandomAIDrawsFromTheSlotsTier) {
    const LevelCatalogue& c = Cat();
    // A fixed seed gives the same draws on every run, so the test cannot fail now and then by
    // chance.
    Random::InitState(12345);
    // Level 18 uses HardLevelAi, where slot 7 is the hard tier and slot 3 the normal one. Level 0
    // uses RookieLevelAi, where slot 7 is already the easy tier and slot 0 the rookie one.
    const LevelData& hard = LevelData::datas()[18];
    const LevelData& rookie = LevelData::datas()[0];
    // Gathers the hard-tier draws only. One given entry is missed 400 times with a chance of
    // (15/16)^400, about 6e-12, and there are 16 entries.
    std::set<const LevelData::AIInfo*> seen;
    for (int i = 0; i < 400; ++i) {
        const LevelData::AIInfo* h = hard.RandomAI(7);
        ASSERT_TRUE(InTier(c.AiHard, h));
        seen.insert(h);
        ASSERT_TRUE(InTier(c.AiEasy, rookie.RandomAI(7)));
        ASSERT_TRUE(InTier(c.AiRookie, rookie.RandomAI(0)));
        ASSERT_TRUE(InTier(c.AiNormal, hard.RandomAI(3)));
    }
    // Uniform over all 16 entries: 400 draws miss one with a chance of about 1e-10.
    EXPECT_EQ(seen.size(), 16u);
}

// Valid slots run from 0 to 7, so 8 is the first one past the end. Both bad slots return null and
// log one error each, and callers have to expect the null.
TEST(LevelData, RandomAIForAMissingSlotIsNull) {
    LogCapture capture;
    EXPECT_EQ(LevelData::datas()[0].RandomAI(8), nullptr);
    EXPECT_EQ(LevelData::datas()[0].RandomAI(-1), nullptr);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

TEST(LevelData, CatalogueCounts) {
    int normal = 0, diamond = 0, boss = 0;
    for (const LevelData& l : LevelData::datas()) {
        // Each comparison adds 0 or 1. The totals 16 + 2 + 2 make up all 20 levels, so no
        // challenge level is among them.
        normal += l.type == LT::NORMAL;
        diamond += l.type == LT::DIAMOND;
        boss += l.type == LT::BOSS;
    }
    EXPECT_EQ(normal, 16);
    EXPECT_EQ(diamond, 2);
    EXPECT_EQ(boss, 2);
    // The catalogue must be one object for the whole process, because levels hold pointers into it
    // and the tests compare those addresses.
    EXPECT_EQ(&LevelData::Catalogue(), &LevelData::Catalogue());
}

}  // namespace
}  // namespace kr
