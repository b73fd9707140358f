/*
 * Checks the packing of rectangles, the building of atlases and their loading from JSON or by
 * resource path. Images go from SpriteAtlasBuilder::Add through Build into one shared texture,
 * where each named sprite is a rectangle. A missing image or atlas must still give something
 * usable, while an unknown sprite name gives null; each logs an error, so a LogCapture is made
 * before the call it watches. File tests use temp folders named by process id, so that runs side
 * by side do not share files.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_atlas.h"

namespace kr {
namespace {

// Red, green and blue are equal, so reading one channel is enough to tell which image a pixel came
// from.
Image Solid(int w, int h, uint8_t v) { return Image::Filled(w, h, v, v, v, 255); }

TEST(PackShelves, NoTwoRectsOverlapAndAllInside) {
    const std::vector<std::vector<Vec2i>> cases = {
        {{10, 10}},
        {{30, 10}, {10, 30}, {20, 20}, {5, 5}, {64, 8}, {8, 64}},
        {{100, 3}, {3, 100}, {50, 50}, {50, 50}, {50, 50}, {17, 23}, {23, 17}, {1, 1}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "case " << k);
        std::vector<Vec2i> pos;
        ASSERT_TRUE(PackShelves(cases[k], 128, 256, pos));
        for (size_t i = 0; i < pos.size(); ++i) {
            // Position i belongs to input size i. A packer that sorts its input must still return
            // positions in the caller's order.
            const RectInt a{pos[i].x, pos[i].y, cases[k][i].x, cases[k][i].y};
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            // The right and bottom edges are exclusive, so a rectangle ending exactly at 128 fits.
            EXPECT_LE(a.x + a.w, 128);
            EXPECT_LE(a.y + a.h, 256);
            for (size_t j = i + 1; j < pos.size(); ++j) {
                const RectInt b{pos[j].x, pos[j].y, cases[k][j].x, cases[k][j].y};
                EXPECT_FALSE(a.overlaps(b)) << i << " and " << j;
            }
        }
    }
}

TEST(PackShelves, ReportsWhenTooSmall) {
    std::vector<Vec2i> pos;
    // Two squares side by side need 80 of 64 pixels, so each takes a shelf of its own, and two
    // shelves again need 80 of 64.
    EXPECT_FALSE(PackShelves({{40, 40}, {40, 40}, {40, 40}}, 64, 64, pos));
    // The area is tiny, but a single rectangle wider than the atlas can never fit.
    EXPECT_FALSE(PackShelves({{65, 1}}, 64, 64, pos));
}

TEST(SpriteAtlas, BuildsNamedSpritesThatKeepTheirPixels) {
    SpriteAtlasBuilder b("Test", 2);
    // Widths grow from 8 to 65 while heights shrink from 40 to 21, which mixes wide and tall
    // shapes. Greys run from 0 to 190, so 250 marks the button alone.
    for (int i = 0; i < 20; ++i) b.Add(fmt::format("s{}", i), Solid(8 + i * 3, 40 - i, static_cast<uint8_t>(i * 10)));
    b.Add("btn", Solid(48, 24, 250), SpriteBorder{6, 6, 8, 8}, {0.5f, 0.5f});
    SpriteAtlasPtr atlas = b.Build();
    ASSERT_EQ(atlas->size(), 21u);

    std::vector<RectInt> rects;
    for (const std::string& n : atlas->names()) {
        SpritePtr s = atlas->Get(n);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture(), atlas->texture());
        const RectInt r = s->rect();
        EXPECT_LE(r.x + r.w, atlas->texture()->width());
        EXPECT_LE(r.y + r.h, atlas->texture()->height());
        // The first pixel of each sprite is its own colour.
        const uint8_t expect = n == "btn" ? 250 : static_cast<uint8_t>(std::stoi(n.substr(1)) * 10);
        // The colour comes from the name: "s7" gives 7 and so grey 70. Looking at the opposite
        // corner too catches a rectangle that is shifted or too large.
        EXPECT_EQ(atlas->texture()->image().at(r.x, r.y)[0], expect) << n;
        EXPECT_EQ(atlas->texture()->image().at(r.x + r.w - 1, r.y + r.h - 1)[0], expect) << n;
        // The list holds just the sprites seen so far, so each pair is compared once.
        for (const RectInt& o : rects) EXPECT_FALSE(r.overlaps(o)) << n;
        rects.push_back(r);
    }
    EXPECT_EQ(atlas->Get("btn")->border(), (SpriteBorder{6, 6, 8, 8}));
    EXPECT_EQ(atlas->Get("btn")->rect().w, 48);
}

TEST(SpriteAtlas, UnknownSpriteIsNullWithError) {
    SpriteAtlasBuilder b("Common");
    b.Add("a", Solid(4, 4, 1));
    auto atlas = b.Build();
    LogCapture log;
    EXPECT_EQ(atlas->Get("nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Common"));
}

TEST(SpriteAtlas, LoadsJsonDescriptionAndReplacesMissingImage) {
    const auto dir = std::filesystem::temp_directory_path() / ("kr_atlas_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const uint8_t px[4 * 4 * 4] = {};
    // The last argument is the row length in bytes, 4 pixels * 4 channels = 16. The function
    // returns 0 on failure.
    ASSERT_NE(stbi_write_png((dir / "ok.png").string().c_str(), 4, 4, 4, px, 16), 0);
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before LoadJson reads it. No gone.png is ever written.
    std::ofstream(dir / "atlas.json") << R"({"sprites": [
        {"name": "ok", "file": "ok.png", "border": [1, 2, 3, 0], "pivot": [0, 1]},
        {"name": "gone", "file": "gone.png"}]})";

    LogCapture log;
    auto atlas = SpriteAtlas::LoadJson((dir / "atlas.json").string());
    ASSERT_TRUE(atlas->Has("ok"));
    ASSERT_TRUE(atlas->Has("gone"));
    // The second and third numbers change places: JSON 1, 2, 3, 0 becomes 1, 3, 2, 0, because the
    // file and SpriteBorder order the sides differently.
    EXPECT_EQ(atlas->Get("ok")->border(), (SpriteBorder{1, 3, 2, 0}));
    EXPECT_EQ(atlas->Get("ok")->pivot(), Vec2(0, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.png"));
    // The missing image still gets a rectangle in the atlas, filled with magenta so that it shows
    // on screen.
    const RectInt g = atlas->Get("gone")->rect();
    const uint8_t* p = atlas->texture()->image().at(g.x, g.y);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(SpriteAtlasResource, LoadsByPathFromABuilderOrAFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("kr_atlas_resources_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Atlas");
    const uint8_t px[2 * 2 * 4] = {};
    ASSERT_NE(stbi_write_png((dir / "Atlas" / "dot.png").string().c_str(), 2, 2, 4, px, 8), 0);
    std::ofstream(dir / "Atlas" / "FileAtlas.atlas.json") << R"({"sprites": [{"name": "dot", "file": "dot.png"}]})";
    // The root is shared by all resource loading, so it is kept here and put back at the end.
    const std::string oldRoot = Resources::root();
    Resources::SetRoot(dir.string());
    // No file exists under this path; the atlas can only come from the registered function.
    SpriteAtlas::RegisterBuilder("Atlas/CodeAtlas", [] {
        SpriteAtlasBuilder b("Atlas/CodeAtlas");
        b.Add("imgStar", Image::Filled(6, 6, 255, 255, 0, 255));
        return b.Build();
    });

    auto code = Resources::LoadAsset<SpriteAtlas>("Atlas/CodeAtlas");
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->Has("imgStar"));
    // Equal pointers show that the second load did not run the builder again.
    EXPECT_EQ(Resources::LoadAsset<SpriteAtlas>("Atlas/CodeAtlas"), code);  // cached

    // The path leaves out the .atlas.json ending and is relative to the root set above. It also
    // becomes the atlas's name.
    auto file = Resources::LoadAsset<SpriteAtlas>("Atlas/FileAtlas");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Has("dot"));
    EXPECT_EQ(file->name(), "Atlas/FileAtlas");

    LogCapture log;
    auto missing = Resources::LoadAsset<SpriteAtlas>("Atlas/Nope");
    // A failed load gives an empty atlas instead of null, so callers can go on using the result.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/Nope"));
    Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace kr
