// The garage as a player sees it, through kickrider in a real window (under Xvfb): the
// store page on a locked and on an owned weapon, and every item icon, drawn on the first
// start and read back from the data directory's cache on the next with the same pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/texture.h"

namespace kr {
namespace {

struct Rgb {
    int r, g, b;
};

struct Shot {
    int exitCode = -1;
    bool loaded = false;
    Image image;
    std::string log;
};

Rgb PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}

bool Warm(Rgb c) { return c.r > 200 && c.g > 90 && c.b < 90; }
bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 60; }

class GarageScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_garage_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        locked = Take("locked", "--scene SceneTest --frames 120 --press btnArms@20", "data-store");
        owned = Take("owned", "--scene SceneTest --frames 160 --press btnArms@20 --press btnPrev@100", "data-store");
        iconsFirst = Take("icons1", "--verbose --scene GarageIcons --frames 5", "data-icons");
        iconsAgain = Take("icons2", "--verbose --scene GarageIcons --frames 5", "data-icons");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static Shot Take(const std::string& name, const std::string& args, const std::string& data) {
        Shot r;
        const std::string shot = (dir / (name + ".png")).string();
        const std::filesystem::path log = dir / (name + ".txt");
        const std::string cmd = std::string(KR_KICKRIDER) + " --seed 3 " + args + " --screenshot " + shot +
                                " --data-dir " + (dir / data).string() + " > " + log.string() + " 2>&1";
        r.exitCode = std::system(cmd.c_str());
        std::string error;
        r.loaded = LoadImageFile(shot, r.image, error);
        std::ifstream in(log);
        r.log.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }

    static inline std::filesystem::path dir;
    static inline Shot locked, owned, iconsFirst, iconsAgain;
};

TEST_F(GarageScreenshot, LockedWeaponOffersDiamondsAndVideos) {
    ASSERT_EQ(locked.exitCode, 0) << locked.log;
    ASSERT_TRUE(locked.loaded);
    // The warm diamond unlock above the blue video button, at the lower right.
    EXPECT_TRUE(Warm(PixelAt(locked.image, 960, 520)));
    EXPECT_TRUE(Blue(PixelAt(locked.image, 960, 650)));
    // The arrows at both sides: index 1 has one to go back.
    EXPECT_TRUE(Blue(PixelAt(locked.image, 70, 360)));
    EXPECT_TRUE(Blue(PixelAt(locked.image, 1210, 360)));
}

TEST_F(GarageScreenshot, OwnedWeaponOffersTheRide) {
    ASSERT_EQ(owned.exitCode, 0) << owned.log;
    ASSERT_TRUE(owned.loaded);
    // The warm ride button where the video unlock was, and no arrow back from item 0.
    EXPECT_TRUE(Warm(PixelAt(owned.image, 960, 650)));
    EXPECT_FALSE(Blue(PixelAt(owned.image, 70, 360)));
}

TEST_F(GarageScreenshot, IconsAreDrawnOnceAndReadFromTheCacheAfter) {
    ASSERT_EQ(iconsFirst.exitCode, 0) << iconsFirst.log;
    ASSERT_EQ(iconsAgain.exitCode, 0) << iconsAgain.log;
    EXPECT_NE(iconsFirst.log.find("33 icons drawn, 0 read from the cache"), std::string::npos) << iconsFirst.log;
    EXPECT_NE(iconsAgain.log.find("0 icons drawn, 33 read from the cache"), std::string::npos) << iconsAgain.log;
    ASSERT_TRUE(iconsFirst.loaded && iconsAgain.loaded);
    EXPECT_EQ(iconsFirst.image.pixels, iconsAgain.image.pixels);
    // The boot's cell shows something lit on the card's deep blue.
    const Rgb card = PixelAt(iconsFirst.image, 40, 260);
    int drawn = 0;
    for (int y = 100; y < 180; y += 4)
        for (int x = 40; x < 112; x += 4) {
            const Rgb p = PixelAt(iconsFirst.image, x, y);
            drawn += std::abs(p.r - card.r) + std::abs(p.g - card.g) + std::abs(p.b - card.b) > 60;
        }
    EXPECT_GT(drawn, 40);
}

}  // namespace
}  // namespace kr
