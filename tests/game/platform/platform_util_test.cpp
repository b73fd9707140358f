/*
 * Checks that durations given to Sys_Vibrate reach the engine's vibration backend unchanged and in
 * call order, with a recorder standing in for it.
 */
#include "game/platform/platform_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/platform/recording_vibration.h"

namespace kr {
namespace {

TEST(PlatformUtil, VibrateReachesTheEngineBackendWithItsDuration) {
    test::RecordedVibrations vibrations;
    PlatformUtil::Instance()->Sys_Vibrate(100);
    PlatformUtil::Instance()->Sys_Vibrate(40);
    EXPECT_EQ(vibrations.calls, (std::vector<int>{100, 40}));
}

}  // namespace
}  // namespace kr
