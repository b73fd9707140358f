// The home page and the settings layer as a player sees them: kickrider opens the race scene
// in a real window (under Xvfb), the settings button is pressed through the UI like a finger,
// and the pictures are checked where the page's and the layer's parts must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/screens/screen/window_shot.h"

namespace kr::test {
namespace {

class HomeScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_home_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        home = Take("home", "");
        settings = Take("settings", " --press btnSetting@20");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static Shot Take(const std::string& name, const std::string& presses) { return TakeShot(dir, name, presses, 60); }

    static inline std::filesystem::path dir;
    static inline Shot home, settings;
};

TEST_F(HomeScreenshot, ShowsTheHomePageOverTheRace) {
    ASSERT_EQ(home.exitCode, 0);
    ASSERT_TRUE(home.loaded);
    ASSERT_EQ(home.image.width, 1280);
    // The start button, warm and the biggest thing at the lower right.
    EXPECT_TRUE(Warm(PixelAt(home.image, 1000, 640)));
    EXPECT_TRUE(Warm(PixelAt(home.image, 1200, 580)));
    // The upgrade buttons under the weapon and motor cards.
    EXPECT_TRUE(Warm(PixelAt(home.image, 60, 660)));
    EXPECT_TRUE(Warm(PixelAt(home.image, 520, 660)));
    // The blue buttons of the left column and the item icons' badges.
    EXPECT_TRUE(Blue(PixelAt(home.image, 240, 300)));
    EXPECT_TRUE(Blue(PixelAt(home.image, 110, 540)));
    // The title bar across the top is darker than the buttons below it.
    Rgb bar = PixelAt(home.image, 800, 20);
    EXPECT_LT(bar.r + bar.g + bar.b, 360);
}

TEST_F(HomeScreenshot, SettingsButtonOpensTheSettingsLayer) {
    ASSERT_EQ(settings.exitCode, 0);
    ASSERT_TRUE(settings.loaded);
    // The layer's blue window in the middle, over the dimmed race.
    EXPECT_TRUE(Blue(PixelAt(settings.image, 400, 300)));
    // Its warm OK button, and the home page's start button gone with the page.
    EXPECT_TRUE(Warm(PixelAt(settings.image, 560, 580)));
    EXPECT_FALSE(Warm(PixelAt(settings.image, 1200, 580)));
    // The three switches stand on: green pills at the right of the window.
    for (int y : {210, 288, 366}) {
        Rgb on = PixelAt(settings.image, 760, y);
        EXPECT_GT(on.g, on.r + 40) << "switch at y " << y;
    }
}

}  // namespace
}  // namespace kr::test
