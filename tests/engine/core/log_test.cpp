/*
 * Checks that log captures record the level and formatted text of lines logged while they exist,
 * also when nested.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace kr::test {
namespace {

TEST(LogTest, CapturesSeeLinesWithTheirLevel) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("loaded {} sections", 11);
        Log::Error("missing {}", "Finish/finish");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "loaded 11 sections"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "loaded"));
        EXPECT_EQ(inner.CountLevel(LogLevel::Error), 1);
    }
    Log::Warn("after");
    // Two lines from the inner block plus the warning: the inner capture does not keep lines from
    // the outer one.
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.Count("missing Finish/finish"), 1);
}

}  // namespace
}  // namespace kr::test
