/*
 * Checks the vibration switch, the store sprites and the back root of GeneralManagement, whose
 * single instance is shared by the tests here. Sprites come from a small atlas registered before
 * main() runs, and vibrations are read back from a recorder. The fixture gives each test its own
 * data folder and recorder.
 */
#include "game/data/general_management.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/sprite_atlas.h"
#include "game/data/game_settings.h"
#include "tests/engine/platform/recording_vibration.h"

namespace kr {
namespace {

// The shared atlas of this test program: two sprites, in place before anything asks for it.
[[maybe_unused]] const bool kAtlasRegistered = [] {
    // Registration runs as the initializer of a namespace-scope constant, so the builder is known
    // before the first test starts; the constant itself is never read.
    SpriteAtlas::RegisterBuilder(GeneralManagement::ATLAS_PATH, [] {
        SpriteAtlasBuilder builder(GeneralManagement::ATLAS_PATH);
        builder.Add("icon_gold", Image::Filled(8, 8, 255, 200, 0, 255));
        // The space in the name counts: the same name without it is not found, as a test below
        // checks.
        builder.Add("store_ icon1", Image::Filled(8, 8, 0, 0, 255, 255));
        return builder.Build();
    });
    return true;
}();

class GeneralManagementTest : public ::testing::Test {
protected:
    TempDataDir data;
    test::RecordedVibrations vibrations;
};

TEST_F(GeneralManagementTest, VibrateHonoursTheSwitch) {
    struct Case {
        bool set;
        int value;
        std::vector<int> expected;
    };
    // The unset case must come first, because the switch set by one case stays stored for those
    // after it.
    const Case cases[] = {
        {false, 0, {100}},  // fresh install: on
        {true, 1, {100}},
        {true, 0, {}},
        {true, 2, {}},  // only exactly 1 means on
        {true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set ? std::to_string(c.value) : "unset");
        // The recorder lives as long as the test, so each case starts it empty.
        vibrations.calls.clear();
        if (c.set) GameSettings::SetVibrateSwitch(c.value);
        GeneralManagement::Instance().Vibrate();
        EXPECT_EQ(vibrations.calls, c.expected);
    }
}

TEST_F(GeneralManagementTest, SpritesComeFromTheSharedAtlas) {
    GeneralManagement& gm = GeneralManagement::Instance();
    ASSERT_TRUE(gm.hasStoreAtlas());
    for (const char* name : {"icon_gold", "store_ icon1"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Sprite> sprite = gm.GetStoreSprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), name);
    }
    gm.LoadStoreAtlas();  // already loaded: the same sprites stay
    EXPECT_EQ(gm.GetStoreSprite("icon_gold"), gm.GetStoreSprite("icon_gold"));
}

TEST_F(GeneralManagementTest, SpriteMissingFromTheAtlasIsNullAndNothingIsReported) {
    GeneralManagement& gm = GeneralManagement::Instance();
    LogCapture capture;
    for (const char* name : {"store_icon1", "icon_gem", "", "no such sprite"}) {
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
    // The value outlives the fixture, so it is put back for any later test that expects the
    // default.
    GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::DEFAULT);
}

}  // namespace
}  // namespace kr
