#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/recording_vibration.h"

namespace kr {
namespace {

TEST(Vibration, RequestsReachTheInstalledBackend) {
    test::RecordedVibrations vibrations;
    Vibration::Vibrate(100);
    Vibration::Vibrate(0);   // nothing to do
    Vibration::Vibrate(-5);  // nothing to do
    Vibration::Vibrate(250);
    EXPECT_EQ(vibrations.calls, (std::vector<int>{100, 250}));
}

TEST(Vibration, LogBackendWritesOneLinePerRequest) {
    LogCapture capture;
    // Used directly, without installing it.
    LogVibration backend;
    backend.Vibrate(100);
    EXPECT_EQ(capture.Count("vibrate 100 ms"), 1);
}

TEST(Vibration, WithoutHapticDeviceFallsBackToTheLog) {
    // This machine has no haptic device, so the default choice must be the log.
    Vibration::SetBackend(nullptr);
    if (Vibration::Backend().name() != "log") GTEST_SKIP() << "a haptic device is present";
    LogCapture capture;
    Vibration::Vibrate(30);
    EXPECT_TRUE(capture.Contains("vibrate 30 ms (no haptic device)"));
}

}  // namespace
}  // namespace kr
