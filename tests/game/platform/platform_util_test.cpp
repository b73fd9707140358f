/*
 * Checks that one lasting platform object is handed out and that its vibration calls reach
 * whichever backend the engine holds, using a backend that records durations.
 */
#include "game/platform/platform_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/vibration.h"

namespace kr {
namespace {

class RecordingVibration final : public VibrationBackend {
public:
    explicit RecordingVibration(std::vector<int>* calls) : calls_(calls) {}
    void Vibrate(int ms) override { calls_->push_back(ms); }
    std::string name() const override { return "recording"; }

private:
    // Not owned: the backend itself is handed to Vibration, so the results must live with the
    // test.
    std::vector<int>* calls_;
};

TEST(PlatformUtil, InstanceIsMadeOnceAndKept) {
    PlatformInterface* first = PlatformUtil::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlatformUtil::Instance(), first);
}

TEST(PlatformUtil, VibrateReachesTheEngineBackendWithItsDuration) {
    std::vector<int> calls;
    auto previous = Vibration::SetBackend(std::make_unique<RecordingVibration>(&calls));
    PlatformUtil::Instance()->Sys_Vibrate(100);
    PlatformUtil::Instance()->Sys_Vibrate(40);
    EXPECT_EQ(calls, (std::vector<int>{100, 40}));
    // Takes the recorder out before the local vector it points to goes away.
    Vibration::SetBackend(std::move(previous));
}

}  // namespace
}  // namespace kr
