// The gallery as a player sees it: kickrider opens the scene in a real window (under Xvfb),
// writes a screenshot, and the picture is checked where the page, the layer, its buttons
// and the coin fly-in must be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace kr {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);  // top-left origin, as the PNG stores it
    return {p[0], p[1], p[2]};
}

class GalleryScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_gallery_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string shot = (dir / "gallery.png").string();
        // Seeded: the picture is taken on the game's own clock, so the fly-in is where it
        // must be at frame 40 however slowly the frames were drawn.
        const std::string cmd = std::string(KR_KICKRIDER) + " --scene UIGallery --frames 40 --seed 1 --screenshot " + shot +
                                " --data-dir " + (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
        exitCode = std::system(cmd.c_str());
        std::string error;
        loaded = LoadImageFile(shot, image, error);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static inline std::filesystem::path dir;
    static inline int exitCode = -1;
    static inline bool loaded = false;
    static inline Image image;
};

TEST_F(GalleryScreenshot, IsWrittenAtTheWindowSize) {
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
}

TEST_F(GalleryScreenshot, ShowsThePageLayerButtonsAndFlyIn) {
    ASSERT_TRUE(loaded);
    // The page's blue background, dimmed by the layer, in the lower left corner.
    Rgb page = PixelAt(image, 40, 690);
    EXPECT_GT(page.b, page.r + 20);
    EXPECT_GT(page.b, page.g);
    // The title bar across the top is darker than the page below it.
    Rgb bar = PixelAt(image, 700, 20);
    EXPECT_LT(bar.r + bar.g + bar.b, page.r + page.g + page.b);
    // The layer's panel: a bright blue badge in the middle.
    Rgb panel = PixelAt(image, 400, 470);
    EXPECT_GT(panel.b, 120);
    EXPECT_GT(panel.b, panel.r + 50);
    // Its orange Close button.
    Rgb close = PixelAt(image, 700, 550);
    EXPECT_GT(close.r, 120);
    EXPECT_GT(close.r, close.g);
    EXPECT_GT(close.g, close.b + 40);
    // The fly-in's big gold coin at the centre of the screen.
    Rgb coin = PixelAt(image, 640, 400);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.g, 110);
    EXPECT_LT(coin.b, coin.g);
}

}  // namespace
}  // namespace kr
