// The race screens as a player sees them: kickrider plays each staged moment in a real
// window (under Xvfb) and writes a screenshot; each picture is checked where the screen's
// main parts must be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/texture.h"

namespace kr {
namespace {

// Holds the colour channels as ints from 0 to 255, so sums such as c.r + 15 in the colour checks
// can't wrap.
struct Rgb {
    int r, g, b;
};

// The directory name carries the process id, so two runs of this binary at the same time don't
// overwrite each other's pictures. The logs go with it at the end of the suite.
class ScreensScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_screens_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // Plays the moment for frames and loads its picture; false when either failed.
    static bool Shot(const std::string& scene, int frames, Image& out) {
        const std::string shot = (dir / (scene + ".png")).string();
        // The seed is fixed so that the same race is staged on each run, and the data directory is
        // named after the scene so that what one moment stores doesn't reach another.
        const std::string cmd = std::string(KR_KICKRIDER) + " --scene " + scene + " --seed 3 --frames " +
                                std::to_string(frames) + " --screenshot " + shot + " --data-dir " +
                                (dir / ("data_" + scene)).string() + " > " + (dir / (scene + ".log")).string() + " 2>&1";
        if (std::system(cmd.c_str()) != 0) return false;
        std::string error;
        // The tests read fixed pixel positions, so a picture of another size counts as a failure
        // here.
        return LoadImageFile(shot, out, error) && out.width == 1280 && out.height == 720;
    }
    // The point must lie inside the picture; Shot has already made sure that it is 1280x720.
    static Rgb At(const Image& img, int x, int y) {
        const uint8_t* p = img.at(x, y);  // top-left origin
        return {p[0], p[1], p[2]};
    }
    // The green range shuts out red below and yellow above: (255, 150, 40) passes, while (255,
    // 230, 40) fails.
    static bool Orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 215 && c.b < 90; }
    // Blue must lead red by more than 15, so a dark grey such as (40, 40, 40) fails, while (20,
    // 40, 80) passes.
    static bool DarkBlue(Rgb c) { return c.b > c.r + 15 && c.r < 70 && c.g < 90; }
    static bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

    static inline std::filesystem::path dir;
};

TEST_F(ScreensScreenshot, TheRacingLayerShowsLevelProgressStandingPauseAndBlood) {
    Image img;
    ASSERT_TRUE(Shot("ScreenHudNormal", 250, img));
    EXPECT_TRUE(DarkBlue(At(img, 60, 90))) << "the level badge, top left";
    const Rgb bar = At(img, 410, 53);
    EXPECT_TRUE(bar.r > 200 && bar.g > 160 && bar.b < 120) << "the progress bar's yellow start";
    EXPECT_TRUE(White(At(img, 1203, 64))) << "the pause icon";
    const Rgb blood = At(img, 110, 657);
    EXPECT_TRUE(blood.r > 200 && blood.g < 110) << "the blood bar";
}

TEST_F(ScreensScreenshot, APopupMomentShowsTheKillCountAndTheAiInfo) {
    Image img;
    ASSERT_TRUE(Shot("ScreenHudPopups", 250, img));
    EXPECT_TRUE(Orange(At(img, 1200, 270))) << "the kill pop-up's badge";
    EXPECT_TRUE(DarkBlue(At(img, 770, 165))) << "the AI info panel";
}

TEST_F(ScreensScreenshot, TheFailedLayerShowsItsRevengeButtonOverTheFrozenRace) {
    Image img;
    ASSERT_TRUE(Shot("ScreenResultFailed", 300, img));
    EXPECT_TRUE(Orange(At(img, 800, 505))) << "the revenge button";
    const Rgb panel = At(img, 640, 585);
    // This is looser than DarkBlue: (75, 95, 110) passes here but is too light in red and green
    // for DarkBlue.
    EXPECT_TRUE(panel.b > panel.r + 15 && panel.b >= panel.g && panel.r < 90) << "the layer's panel";
}

}  // namespace
}  // namespace kr
