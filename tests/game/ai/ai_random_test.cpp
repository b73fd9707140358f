// The AI's draws: four bytes per call, read as a signed integer made non-negative.
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using AIRandom = AITest;

TEST_F(AIRandom, NextIntMapsEachRawDrawIntoTheClosedRange) {
    struct Case {
        uint32_t raw;
        int min, max;
        int expected;
    };
    const Case cases[] = {
        {0u, 8, 10, 8},
        {1u, 8, 10, 9},
        {2u, 8, 10, 10},
        {3u, 8, 10, 8},            // wraps by the span of 3
        {0xFFFFFFFFu, 0, 9, 1},    // -1 counts as 1
        {0xFFFFFFFEu, 0, 9, 2},    // -2 counts as 2
        {0x80000000u, 0, 9, 8},    // the most negative value: 2147483648 mod 10
        {0x7FFFFFFFu, 0, 9, 7},    // 2147483647 mod 10
        {12345u, 5, 5, 5},         // an empty span always gives min
        {10000u, 1, 10001, 10001}, // the top of Random's range
        {6u, -3, 3, 3},
        {7u, -3, 3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " in [" << c.min << ", " << c.max << "]");
        Script({c.raw});
        EXPECT_EQ(AIManager::NextInt(c.min, c.max), c.expected);
    }
}

TEST_F(AIRandom, EveryCallTakesFourFreshBytes) {
    Script({0u, 1u, 2u, 3u});
    AIManager::NextInt(0, 1);
    AIManager::Random();
    AIManager::NextInt(0, 100);
    AIManager::NextInt(4, 4);  // a one-value range still draws
    EXPECT_EQ(Draws(), 4u);
}

TEST_F(AIRandom, RandomReachesBothEndsInSteps) {
    struct Case {
        uint32_t raw;
        float expected;
    };
    const Case cases[] = {{0u, 0.0f}, {10000u, 1.0f}, {1u, 0.0001f}, {5000u, 0.5f}, {10001u, 0.0f}, {9999u, 0.9999f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Script({c.raw});
        const float r = AIManager::Random();
        EXPECT_NEAR(r, c.expected, 1e-6f);
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
    Script({0u});
    EXPECT_EQ(AIManager::Random(), 0.0f);
    Script({10000u});
    EXPECT_EQ(AIManager::Random(), 1.0f);
    EXPECT_FALSE(AIManager::Random() < 1.0f);  // the script repeats: 1.0 fails r < 1
}

TEST_F(AIRandom, SystemSourceStaysInRange) {
    for (int i = 0; i < 2000; ++i) {
        const int v = AIManager::NextInt(2, 3);
        ASSERT_TRUE(v == 2 || v == 3) << v;
        const float r = AIManager::Random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

}  // namespace
}  // namespace kr
