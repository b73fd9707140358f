/*
 * Checks the level tables and the rules that pick from them. The first tests read the stored
 * progress and follow it to a record in datas() or challenges(); later ones walk the catalogue
 * those records point into: sections, road themes, AI tiers and the slots that draw from the
 * tiers. Records, tiers and themes are told apart by address, because some of them hold equal
 * contents. Tests that touch stored progress or store items first make a TempDataDir, so that they
 * start from an empty store.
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
    // Both calls return a reference into the tables, so the addresses are compared: an equal copy
    // would not do.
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
    // The default of -1 is a value none of these keys was given, so a missing key cannot pass for
    // a stored one. The store was reopened just before, so the values come from the file.
    EXPECT_EQ(Prefs::Current().GetInt("KEY_LEVEL_INDEX", -1), 12);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_STATE", -1), 1);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_INDEX", -1), 4);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_CHANCE", -1), 3);
    EXPECT_EQ(LevelData::CurrentIndex(), 12);
}

TEST(LevelData, CurrentLevelRepeatsTheLastTenAfterTheTwentieth) {
    TempDataDir data;
    // Up to index 19 the index names the level itself; from 20 on the last ten repeat as 10 +
    // index % 10, so 25 and 1005 both play index 15.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {9, 9},   {19, 19}, {20, 10},  {25, 15},
                                         {29, 19}, {30, 10}, {39, 19}, {40, 10}, {1005, 15}};
    for (auto [index, expected] : cases) {
        SCOPED_TRACE(index);
        LevelData::SetCurrentIndex(index);
        EXPECT_EQ(&LevelData::CurrentLevel(), &LevelData::datas()[size_t(expected)]);
    }
}

TEST(LevelData, NegativeStoredIndexPlaysTheFirstLevel) {
    TempDataDir data;
    LevelData::SetCurrentIndex(-3);
    LogCapture capture;
    EXPECT_EQ(&LevelData::CurrentLevel(), &LevelData::datas()[0]);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "-3"));
}

TEST(LevelData, ChallengeLevelWrapsAroundNineSteps) {
    TempDataDir data;
    // The index wraps as index % 9, so 9 gives the first step again and 17 gives 17 - 9 = 8.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {8, 8}, {9, 0}, {10, 1}, {17, 8}, {18, 0}};
    for (auto [index, expected] : cases) {
        SCOPED_TRACE(index);
        LevelData::SetChallengeIndex(index);
        EXPECT_EQ(&LevelData::ChallengeLevel(), &LevelData::challenges()[size_t(expected)]);
    }
}

// How strong a tier's opponents are: 0 rookie ... 3 hard.
int Rank(const LevelData::AITier* tier) {
    const LevelCatalogue& c = Cat();
    // Weakest first, so the position is the rank. Tiers are matched by address, not by contents.
    const LevelData::AITier* order[] = {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard};
    for (int r = 0; r < 4; ++r)
        if (order[r] == tier) return r;
    ADD_FAILURE() << "a slot draws from no known tier";
    return -1;
}

// The ranks of all slots added up; with 8 slots ranked 0 to 3 the sum lies between 0 and 24.
int Strength(const LevelData& level) {
    int sum = 0;
    for (const LevelData::AITier* tier : *level.aiList) sum += Rank(tier);
    return sum;
}

TEST(LevelData, DiamondRunsAreTheFifthOfTenAndBossesTheTenth) {
    ASSERT_EQ(LevelData::datas().size(), size_t(LevelData::PROGRESSION_COUNT));
    ASSERT_EQ(LevelData::PROGRESSION_COUNT, 20);
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i + 1);  // as the player counts
        const LevelData& l = LevelData::datas()[i];
        // Indexes 4 and 14 are diamond runs, 9 and 19 bosses, and the other 16 normal races.
        const LT expected = i % 10 == 9 ? LT::BOSS : i % 10 == 4 ? LT::DIAMOND : LT::NORMAL;
        EXPECT_EQ(l.type, expected);
        EXPECT_EQ(l.map, "SceneTest");
        EXPECT_EQ(l.aiList->size(), 8u);
        if (l.type == LT::BOSS) {
            EXPECT_EQ(l.length, 200000.0f);
        }
    }
}

TEST(LevelData, RacesNeverGetShorterOrEasierAsTheGameGoesOn) {
    const LevelData* last = nullptr;
    for (size_t i = 0; i < LevelData::datas().size(); ++i) {
        const LevelData& l = LevelData::datas()[i];
        SCOPED_TRACE(i + 1);
        // Only normal races are compared. Skipped records do not become last, so the race at index
        // 5 is measured against the one at index 3.
        if (l.type != LT::NORMAL) continue;
        if (last) {
            EXPECT_GE(l.length, last->length);
            EXPECT_GE(Strength(l), Strength(*last));
        }
        last = &l;
    }
}

TEST(LevelData, EveryRaceBeginsOnAStartSectionAndADiamondRunOnAnEmptyOne) {
    const LevelCatalogue& c = Cat();
    // An ASSERT in here leaves only this lambda, so one broken record does not keep the others
    // from being checked.
    auto check = [&](const LevelData& l) {
        ASSERT_NE(l.overGroups, nullptr);
        ASSERT_FALSE(l.overGroups->empty());
        const LevelData::SectionList* first = l.overGroups->front();
        switch (l.type) {
            case LT::NORMAL:
            case LT::CHALLENGE: EXPECT_EQ(first, &c.Start); break;
            case LT::DIAMOND:
                EXPECT_EQ(first, &c.Empty);
                // OverGroupLength() also counts the null that closes the road, so the last section
                // is at length - 2: with a count of 7 it is index 5.
                EXPECT_EQ((*l.overGroups)[size_t(l.OverGroupLength() - 2)], &c.DiamondEnd) << "the last section";
                break;
            case LT::BOSS:
                for (int k = 0; k + 1 < l.OverGroupLength(); ++k) EXPECT_EQ((*l.overGroups)[size_t(k)], &c.Empty);
                break;
        }
        // Every section of the road names a list of at least one section.
        for (int k = 0; k + 1 < l.OverGroupLength(); ++k) {
            ASSERT_NE((*l.overGroups)[size_t(k)], nullptr);
            EXPECT_FALSE((*l.overGroups)[size_t(k)]->empty());
        }
        ASSERT_NE(l.roadGroups, nullptr);
        EXPECT_FALSE(l.roadGroups->empty());
    };
    for (size_t i = 0; i < LevelData::datas().size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        check(LevelData::datas()[i]);
    }
    for (size_t i = 0; i < LevelData::challenges().size(); ++i) {
        SCOPED_TRACE("challenge " + std::to_string(i + 1));
        check(LevelData::challenges()[i]);
    }
}

TEST(LevelData, TheFirstLevelAsTheDesignGivesIt) {
    const LevelCatalogue& c = Cat();
    const LevelData& first = LevelData::datas()[0];
    EXPECT_EQ(first.type, LT::NORMAL);
    EXPECT_EQ(first.roadType, RT::SEQUENCE);
    EXPECT_EQ(first.roadGroups, &c.RoadThemeMixed);
    EXPECT_EQ(first.aiList, &c.RookieLevelAi);
    EXPECT_EQ(first.OverGroupLength(), 7);  // 6 sections, then the empty one that ends the road
    // The length follows from the sections: (7 - 1) * 200 = 1200.
    EXPECT_EQ(first.length, 1200.0f);
    EXPECT_EQ(LevelData::datas()[19].aiList, &c.HardLevelAi);
}

TEST(LevelData, ChallengeStepsAreNineSeparateRecords) {
    const LevelCatalogue& c = Cat();
    ASSERT_EQ(LevelData::challenges().size(), 9u);
    // The nine steps hold the same values, so only a set of their addresses can show that they are
    // nine records.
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
    EXPECT_EQ(LevelData::datas()[0].OverGroupLength(), 7);   // 6 sections
    EXPECT_EQ(LevelData::datas()[10].OverGroupLength(), 11);  // 10 sections
    EXPECT_EQ(LevelData::datas()[9].OverGroupLength(), 11);

    // No null at all: the array length.
    const LevelData::OverGroups full(5, &c.Start);
    // The count stops at the end of the array, and the length is worked out from it in the same
    // way as for a road closed by a null: (5 - 1) * 200 = 800.
    const LevelData noNull(LT::NORMAL, "SceneTest", &full, RT::LOOP, &c.RoadThemeCBD, &c.EasyLevelAi);
    EXPECT_EQ(noNull.OverGroupLength(), 5);
    EXPECT_EQ(noNull.length, 800.0f);

    // A null first entry: one empty section and no road.
    const LevelData::OverGroups none = {nullptr, &c.Start};
    // Entries after the first null do not count, so the Start behind it adds nothing: the count is
    // 1 and the length (1 - 1) * 200 = 0.
    const LevelData empty(LT::NORMAL, "SceneTest", &none, RT::LOOP, &c.RoadThemeCBD, &c.EasyLevelAi);
    EXPECT_EQ(empty.OverGroupLength(), 1);
    EXPECT_EQ(empty.length, 0.0f);
}

// A boss race has the fixed length 200000 whatever theme it is given, shown here with three of
// them.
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
    // Fills a theme up to 11 entries with nulls, as the catalogue holds it: 6 sections are
    // followed by 5 nulls, 10 by one.
    auto pad = [](G g) {
        g.resize(11, nullptr);
        return g;
    };
    EXPECT_EQ(c.OverThemebeginning1, pad({&c.Start, &c.Empty, &c.BarrierLess, &c.BarrierLess, &c.Empty, &c.BarrierLess}));
    EXPECT_EQ(c.OverThemeBoss, pad(G(10, &c.Empty)));
    // Equal sequences, separate arrays.
    EXPECT_EQ(c.OverThemeSpeed2, c.OverThemeSpeed1);
    // The themes hold pointers to section lists, so equality here means the same lists in the same
    // order.
    EXPECT_EQ(c.OverThemeTruck2, c.OverThemeTruck1);
    EXPECT_EQ(c.TestChallenges, c.OverThemeNormal1);
    EXPECT_NE(&c.OverThemeSpeed2, &c.OverThemeSpeed1);
    EXPECT_EQ(c.OverThemeNormal1.size(), 11u);
}

TEST(LevelCatalogue, SectionNamesAreUniqueAndFollowTheirListsName) {
    const LevelCatalogue& c = Cat();
    // Each list's names are "<its kind>_<n>" (the road builder turns the kind into a folder).
    const std::pair<const LevelData::SectionList*, const char*> lists[] = {
        {&c.Start, "Start_"},
        {&c.BarrierLess, "Barrier_Less_"},
        {&c.BarrierMore, "Barrier_More_"},
        {&c.SpeedLess, "Speed_Less_"},
        {&c.SpeedMore, "Speed_More_"},
        {&c.TruckLess, "Truck_Less_"},
        {&c.TruckMore, "Truck_More_"},
        {&c.DiamondLess, "Diamond_Less_"},
        {&c.DiamondMore, "Diamond_More_"},
        {&c.DiamondEnd, "Diamond_End_"},
        {&c.Treasure, "Treasure_"},
        {&c.Road_Bridge, "Road_City_Bridge_"},
        {&c.Road_CBD, "Road_City_CBD_"},
        {&c.Road_Living, "Road_City_Living_"},
        {&c.Road_Office, "Road_City_Office_"},
    };
    // One set serves all lists, so a name used in two different lists is caught too.
    std::set<std::string> seen;
    for (const auto& [list, prefix] : lists) {
        SCOPED_TRACE(prefix);
        EXPECT_FALSE(list->empty());
        for (const std::string& name : *list) {
            // With a start of 0, rfind() can only match at the front of the name, which makes this
            // a starts-with check.
            EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        }
    }
    EXPECT_EQ(c.Empty, (LevelData::SectionList{""}));
    // The mixed theme: the bridge, then CBD, living quarter, office quarter in turn.
    ASSERT_EQ(c.RoadThemeMixed.size(), 10u);
    EXPECT_EQ(c.RoadThemeMixed[0], &c.Road_Bridge);
    for (size_t k = 1; k < 10; ++k) {
        SCOPED_TRACE(k);
        // After the bridge three themes take turns: k = 1 is CBD, 2 living, 3 office, and 4 is CBD
        // again, as (4 - 1) % 3 = 0.
        const LevelData::SectionList* expected[] = {&c.Road_CBD, &c.Road_Living, &c.Road_Office};
        EXPECT_EQ(c.RoadThemeMixed[k], expected[(k - 1) % 3]);
    }
}

TEST(LevelCatalogue, TiersHoldSixteenAndSlotsRunFromWeakToStrong) {
    const LevelCatalogue& c = Cat();
    for (const auto* tier : {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard}) EXPECT_EQ(tier->size(), 16u);
    // (motor, weapon, rider) as the design writes them, though the constructor takes motor, rider, weapon.
    EXPECT_EQ(c.AiRookie[2]->motorID, 0);
    EXPECT_EQ(c.AiRookie[2]->weaponID, 1);
    EXPECT_EQ(c.AiRookie[2]->riderID, 7);
    // The second half of the easy tier repeats the first with separate instances.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Same gear, different objects: a draw from the tier can tell entry i from entry i + 8 by
        // address.
        EXPECT_NE(c.AiEasy[i], c.AiEasy[i + 8]);
        EXPECT_EQ(c.AiEasy[i]->motorID, c.AiEasy[i + 8]->motorID);
        EXPECT_EQ(c.AiEasy[i]->weaponID, c.AiEasy[i + 8]->weaponID);
        EXPECT_EQ(c.AiEasy[i]->riderID, c.AiEasy[i + 8]->riderID);
    }
    const LevelData::AISlots* tables[] = {&c.RookieLevelAi, &c.EasyLevelAi, &c.NormalLevelAi, &c.HardLevelAi};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        const LevelData::AISlots& slots = *tables[t];
        ASSERT_EQ(slots.size(), 8u);
        // Ranks may repeat from slot to slot but must not fall, so the strongest opponents sit in
        // the last slots.
        for (size_t i = 1; i < slots.size(); ++i) EXPECT_GE(Rank(slots[i]), Rank(slots[i - 1])) << "slot " << i;
        if (t > 0) {
            int before = 0, now = 0;
            // The sums compare neighbouring tables: the harder one must have a strictly higher
            // total, though single slots may be equal.
            for (size_t i = 0; i < 8; ++i) before += Rank((*tables[t - 1])[i]), now += Rank(slots[i]);
            EXPECT_GT(now, before) << "a harder table is harder";
        }
    }
}

TEST(LevelCatalogue, StrongerTiersCarryStrongerGear) {
    TempDataDir data;
    const LevelCatalogue& c = Cat();
    double last = 0;
    for (const auto* tier : {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard}) {
        // Adds the first-level power of weapon and motor over a whole tier. The sums can be
        // compared because each tier has 16 entries. Starting last at 0 also requires the rookie
        // sum to be positive.
        double power = 0;
        for (const LevelData::AIInfo* ai : *tier)
            power += ai->Weapon()->levels.front()[0] + ai->Motor()->levels.front()[0];
        EXPECT_GT(power, last);
        last = power;
    }
}

TEST(LevelCatalogue, NoTierHoldsARangedWeaponAndItemsResolve) {
    TempDataDir data;
    const LevelCatalogue& c = Cat();
    for (const auto* tier : {&c.AiRookie, &c.AiEasy, &c.AiNormal, &c.AiHard}) {
        for (const LevelData::AIInfo* ai : *tier) {
            SCOPED_TRACE(std::to_string(ai->motorID) + "," + std::to_string(ai->weaponID) + "," +
                         std::to_string(ai->riderID));
            EXPECT_NE(ai->Weapon()->attr1, WeaponData::POWERTYPE_RANGED);
            // Comparing the ids shows that each lookup found the item asked for and not another
            // one in its place.
            EXPECT_EQ(ai->Weapon()->id, ai->weaponID);
            EXPECT_EQ(ai->Motor()->id, ai->motorID);
            EXPECT_EQ(ai->Rider()->id, ai->riderID);
            EXPECT_EQ(ai->Motor()->objType, StoreObject::ObjectType::MOTOR);
            EXPECT_EQ(ai->Rider()->objType, StoreObject::ObjectType::RIDER);
        }
    }
}

// Looks for this very entry: another entry with the same motor, weapon and rider does not count.
bool InTier(const LevelData::AITier& tier, const LevelData::AIInfo* ai) {
    return std::find(tier.begin(), tier.end(), ai) != tier.end();
}

TEST(LevelData, RandomAIDrawsFromTheSlotsTier) {
    const LevelCatalogue& c = Cat();
    Random::InitState(12345);
    // Index 18 draws from the hard tier in slot 7 and the normal one in slot 3; index 0 from the
    // easy tier in slot 7 and the rookie one in slot 0. Only draws from the hard tier are
    // collected in seen.
    const LevelData& hard = LevelData::datas()[18];
    const LevelData& rookie = LevelData::datas()[0];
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

TEST(LevelData, RandomAIForAMissingSlotIsNull) {
    LogCapture capture;
    // The slots run from 0 to 7, so 8 is the first one past the end; each refused slot logs one
    // error.
    EXPECT_EQ(LevelData::datas()[0].RandomAI(8), nullptr);
    EXPECT_EQ(LevelData::datas()[0].RandomAI(-1), nullptr);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

}  // namespace
}  // namespace kr
