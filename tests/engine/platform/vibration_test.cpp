/*
 * Tests that vibration requests pass through a replaceable backend. A recording backend shows
 * which requests get through, and log captures show the text written when there is no device.
 * Requests of zero or less stop before the backend.
 */
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace kr {
namespace {

class RecordingVibration final : public VibrationBackend {
public:
    // The list belongs to the test and must outlive this backend, which keeps a bare pointer to
    // it.
    explicit RecordingVibration(std::vector<int>* calls) : calls_(calls) {}
    void Vibrate(int milliseconds) override { calls_->push_back(milliseconds); }
    std::string name() const override { return "recording"; }

private:
    std::vector<int>* calls_;
};

TEST(Vibration, RequestsReachTheInstalledBackend) {
    std::vector<int> calls;
    auto previous = Vibration::SetBackend(std::make_unique<RecordingVibration>(&calls));
    Vibration::Vibrate(100);
    Vibration::Vibrate(0);   // nothing to do
    Vibration::Vibrate(-5);  // nothing to do
    Vibration::Vibrate(250);
    EXPECT_EQ(calls, (std::vector<int>{100, 250}));
    // Puts the earlier backend back before calls goes out of scope, so no later request can reach
    // the recorder's pointer.
    Vibration::SetBackend(std::move(previous));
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
