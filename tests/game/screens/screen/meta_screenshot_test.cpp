// The sign-in, exchange, free-diamond and mission layers as a player sees them: kickrider
// opens the race scene in a real window (under Xvfb) on a set clock, the home page's buttons
// are pressed like a finger, and each picture is checked where the layer's parts must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/screens/screen/window_shot.h"

namespace kr::test {
namespace {

bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 120; }

class MetaScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_meta_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string clock = " --clock 2027-01-02T10:15:30";
        daily = Take("daily", clock + " --press btnSign@20", 60);
        collected = Take("collected", clock + " --press btnSign@20 --press btnCollect2@40 --press btnSign@260", 300);
        exchange = Take("exchange", " --press btnNationalDay@20", 60);
        mission = Take("mission", " --press btnMission@20", 60);
        diamond = Take("diamond", " --press btnDiamond@20", 60);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static Shot Take(const std::string& name, const std::string& args, int frames) {
        return TakeShot(dir, name, args, frames);
    }

    static inline std::filesystem::path dir;
    static inline Shot daily, collected, exchange, mission, diamond;
};

TEST_F(MetaScreenshot, DayOneHighlightsTheFirstSlotAndOffersToCollect) {
    ASSERT_EQ(daily.exitCode, 0);
    ASSERT_TRUE(daily.loaded);
    // Today's slot glows warm at its edge; the next slot's edge is the window's blue.
    EXPECT_TRUE(Warm(PixelAt(daily.image, 157, 338)));
    EXPECT_FALSE(Warm(PixelAt(daily.image, 353, 338)));
    // The warm three-times offer beside the blue collect button, low in the window.
    EXPECT_TRUE(Warm(PixelAt(daily.image, 940, 610)));
    EXPECT_TRUE(Blue(PixelAt(daily.image, 340, 610)));
}

TEST_F(MetaScreenshot, AfterCollectingTheLayerCountsDownInGold) {
    ASSERT_EQ(collected.exitCode, 0);
    ASSERT_TRUE(collected.loaded);
    // No collect buttons any more: the gold countdown stands where they were.
    EXPECT_FALSE(Warm(PixelAt(collected.image, 940, 610)));
    bool gold = false;
    for (int x = 520; x < 760 && !gold; ++x) gold = Gold(PixelAt(collected.image, x, 608));
    EXPECT_TRUE(gold) << "the countdown's digits";
}

TEST_F(MetaScreenshot, TheExchangeShowsThreeOffersWithWarmPrices) {
    ASSERT_EQ(exchange.exitCode, 0);
    ASSERT_TRUE(exchange.loaded);
    for (int x : {400, 720, 1040}) EXPECT_TRUE(Warm(PixelAt(exchange.image, x, 552))) << "price button at x " << x;
}

TEST_F(MetaScreenshot, TheMissionLayerListsMissionsAndARideButton) {
    ASSERT_EQ(mission.exitCode, 0);
    ASSERT_TRUE(mission.loaded);
    EXPECT_TRUE(Warm(PixelAt(mission.image, 540, 612)));
    EXPECT_TRUE(Blue(PixelAt(mission.image, 300, 560)));
}

TEST_F(MetaScreenshot, TheFreeDiamondLayerOffersAVideoOverTheHomePage) {
    ASSERT_EQ(diamond.exitCode, 0);
    ASSERT_TRUE(diamond.loaded);
    EXPECT_TRUE(Warm(PixelAt(diamond.image, 520, 565)));
}

}  // namespace
}  // namespace kr::test
