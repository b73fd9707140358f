#include "game/data/general_management.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/platform/vibration.h"
#include "game/data/game_settings.h"

namespace kr {
namespace {

class RecordingVibration final : public VibrationBackend {
public:
    explicit RecordingVibration(std::vector<int>* calls) : calls_(calls) {}
    void Vibrate(int ms) override { calls_->push_back(ms); }
    std::string name() const override { return "recording"; }

private:
    std::vector<int>* calls_;
};

class GeneralManagementTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Vibration::SetBackend(std::make_unique<RecordingVibration>(&calls)); }
    void TearDown() override { Vibration::SetBackend(std::move(previous_)); }

    TempDataDir data;
    std::vector<int> calls;

private:
    std::unique_ptr<VibrationBackend> previous_;
};

TEST_F(GeneralManagementTest, VibrateHonoursTheSwitch) {
    struct Case {
        bool set;
        int value;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {false, 0, {100}},  // fresh install: on
        {true, 1, {100}},
        {true, 0, {}},
        {true, 2, {}},  // only exactly 1 means on
        {true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set ? std::to_string(c.value) : "unset");
        calls.clear();
        if (c.set) GameSettings::SetVibrateSwitch(c.value);
        LogCapture capture;
        GeneralManagement::Instance().Vibrate();
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(capture.Count("Vibrate ============ "), 1);  // logged either way
    }
}

TEST_F(GeneralManagementTest, InstanceIsOneForTheProcess) {
    EXPECT_EQ(&GeneralManagement::Instance(), &GeneralManagement::Instance());
}

TEST_F(GeneralManagementTest, WithoutTheAtlasEverySpriteIsNullAndNothingIsReported) {
    GeneralManagement& gm = GeneralManagement::Instance();
    ASSERT_FALSE(gm.hasStoreAtlas());
    LogCapture capture;
    for (const char* name : {"icon_gold", "icon_gem", "store_ icon1", "game_mission_1", "no such sprite"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gm.GetStoreSprite(name), nullptr);
    }
    EXPECT_EQ(capture.lines().size(), 0u);
}

TEST_F(GeneralManagementTest, BackRootStartsAtDefaultAndIsNotPersisted) {
    EXPECT_EQ(GeneralManagement::BackRoot(), GeneralManagement::Back2Root::DEFAULT);
    GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::TUTORIAL);
    EXPECT_EQ(GeneralManagement::BackRoot(), GeneralManagement::Back2Root::TUTORIAL);
    data.ReopenPrefs();
    EXPECT_EQ(GeneralManagement::BackRoot(), GeneralManagement::Back2Root::TUTORIAL);
    GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::DEFAULT);
    EXPECT_EQ(static_cast<int>(GeneralManagement::Back2Root::ONLINE), 5);
}

}  // namespace
}  // namespace kr
