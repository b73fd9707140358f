/*
 * Checks the choices behind laying a road: which scenery entry a section index gets, which name is
 * drawn from a list, which resource path a name leads to and which lists count as empty. The LOOP
 * and PickName cases seed the shared Random first, because their results are drawn from it. No
 * engine is started here, so the functions have to manage with their arguments and that generator.
 */
#include "game/race/road/road_picking.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace kr {
namespace {

using Type = LevelData::ROADTYPE;

TEST(RoadPicking, SequenceTakesSectionModuloEntries) {
    struct Case {
        int k, entries, expected;
    };
    // Index 10 of 10 entries wraps to 0 and 13 gives 3; with a single entry, any index gives 0.
    const Case cases[] = {{0, 10, 0}, {1, 10, 1}, {9, 10, 9}, {10, 10, 0}, {13, 10, 3}, {5, 1, 0}, {7, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k=" << c.k << " entries=" << c.entries);
        EXPECT_EQ(RoadPicking::SceneryEntry(Type::SEQUENCE, c.k, c.entries), c.expected);
    }
}

TEST(RoadPicking, LoopDrawsEveryEntryAndNothingElse) {
    Random::InitState(7);
    std::set<int> seen;
    // With four entries, 400 draws make a missed one practically impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) {
        const int e = RoadPicking::SceneryEntry(Type::LOOP, i, 4);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 4);
        seen.insert(e);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RoadPicking::SceneryEntry(Type::LOOP, i, 1), 0);
    // No entries still gives 0, which is not a valid index into an empty list, so the caller has
    // to rule that case out.
    EXPECT_EQ(RoadPicking::SceneryEntry(Type::LOOP, 3, 0), 0);
}

TEST(RoadPicking, SeededRunsPickTheSameNames) {
    const LevelData::SectionList names{"A_1", "A_2", "A_3", "A_4", "A_5"};
    auto draw = [&] {
        // Seeding inside the lambda starts both calls from the same state.
        Random::InitState(99);
        std::vector<std::string> out;
        for (int i = 0; i < 30; ++i) out.push_back(RoadPicking::PickName(names));
        return out;
    };
    const auto first = draw();
    EXPECT_EQ(first, draw());
    // Without this, a PickName that returned the same entry each time would pass the comparison
    // above.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
    EXPECT_EQ(RoadPicking::PickName({}), "");
}

TEST(RoadPicking, ResourcePathsFollowTheNameKind) {
    // The folder is "Group" plus the name up to its first underscore: Diamond_End_2 goes to
    // GroupDiamond, not GroupDiamond_End. A name without an underscore is used whole.
    const std::pair<const char*, const char*> cases[] = {
        {"Barrier_Less_1", "GroupBarrier/Barrier_Less_1"},
        {"Start_3", "GroupStart/Start_3"},
        {"Diamond_End_2", "GroupDiamond/Diamond_End_2"},
        {"Treasure_1", "GroupTreasure/Treasure_1"},
        {"Plain", "GroupPlain/Plain"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RoadPicking::SectionResourcePath(name), path);
    }
    EXPECT_EQ(RoadPicking::SceneryResourcePath("Road_City_CBD_2"), "GroupRoad/Road_City_CBD_2");
}

TEST(RoadPicking, EmptySections) {
    const LevelData::SectionList none;
    const LevelData::SectionList blank{""};
    const LevelData::SectionList named{"Start_1"};
    const LevelData::SectionList blankAndNamed{"", "Start_1"};
    EXPECT_TRUE(RoadPicking::IsEmptySection(nullptr));
    EXPECT_TRUE(RoadPicking::IsEmptySection(&none));
    EXPECT_TRUE(RoadPicking::IsEmptySection(&blank));
    EXPECT_FALSE(RoadPicking::IsEmptySection(&named));
    // One real name is enough, even behind a blank entry.
    EXPECT_FALSE(RoadPicking::IsEmptySection(&blankAndNamed));
}

}  // namespace
}  // namespace kr
