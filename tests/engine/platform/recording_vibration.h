#pragma once
// The test double for device vibration: while a RecordedVibrations lives, every request
// reaches it (its duration in `calls`) instead of the machine's backend.
//
//   test::RecordedVibrations vibrations;
//   GeneralManagement::Instance().Vibrate();
//   EXPECT_EQ(vibrations.calls, (std::vector<int>{100}));
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/vibration.h"

namespace kr::test {

class RecordingVibration final : public VibrationBackend {
public:
    explicit RecordingVibration(std::vector<int>* calls) : calls_(calls) {}
    void Vibrate(int milliseconds) override { calls_->push_back(milliseconds); }
    std::string name() const override { return "recording"; }

private:
    std::vector<int>* calls_;
};

class RecordedVibrations {
public:
    RecordedVibrations() : previous_(Vibration::SetBackend(std::make_unique<RecordingVibration>(&calls))) {}
    ~RecordedVibrations() { Vibration::SetBackend(std::move(previous_)); }
    RecordedVibrations(const RecordedVibrations&) = delete;
    RecordedVibrations& operator=(const RecordedVibrations&) = delete;

    std::vector<int> calls;

private:
    std::unique_ptr<VibrationBackend> previous_;
};

}  // namespace kr::test
