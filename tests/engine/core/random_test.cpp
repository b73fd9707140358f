/*
 * Checks the bounds of integer and float ranges over many draws, and that the seed fixes the
 * sequence that follows.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"

namespace kr::test {
namespace {

TEST(RandomTest, RangesStayInsideTheirBoundsAndCoverThem) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    // 3, 4, 5 and 6 must all turn up; the integer range leaves out its upper bound, while the
    // float check admits it.
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
    auto run = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = run();
    Random::InitState(42);
    EXPECT_EQ(run(), a);
    Random::InitState(43);
    EXPECT_NE(run(), a);
}

}  // namespace
}  // namespace kr::test
