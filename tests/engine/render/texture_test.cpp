/*
 * Checks textures made from PNG files and from images in memory, including that unreadable files
 * and empty images become a placeholder instead of null. File tests write their input first and
 * start the LogCapture just before loading, so the errors they count come from the load.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace kr {
namespace {

// The process id keeps test runs apart, and calling this again is harmless because an existing
// folder is not an error.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("kr_texture_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(Texture, LoadsPngPixels) {
    const auto path = (TempDir() / "two_by_one.png").string();
    // One opaque red pixel and one blue pixel with alpha 128. Blue must come back as 255, which
    // shows that colours are not multiplied by alpha.
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 1, 4, px, 8), 0);

    LogCapture log;
    TexturePtr tex = Texture::Load(path);
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->isPlaceholder());
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 1);
    EXPECT_EQ(std::vector<uint8_t>(px, px + 8), tex->pixels());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

struct BadImageCase {
    const char* name;
    const char* contents;  // null: the file does not exist
};

class TextureBadImage : public ::testing::TestWithParam<BadImageCase> {};

TEST_P(TextureBadImage, GivesMagentaPlaceholderAndNamesTheFile) {
    const BadImageCase& c = GetParam();
    const auto path = (TempDir() / c.name).string();
    // Clears a leftover from an earlier run, without which the missing file case could find a
    // file.
    std::filesystem::remove(path);
    // Null writes nothing, while an empty string still creates a file of zero bytes; these are
    // separate cases.
    if (c.contents) std::ofstream(path) << c.contents;

    LogCapture log;
    TexturePtr tex = Texture::Load(path);
    ASSERT_TRUE(tex);
    EXPECT_TRUE(tex->isPlaceholder());
    ASSERT_GT(tex->width(), 0);
    ASSERT_GT(tex->height(), 0);
    // The placeholder must be visibly magenta somewhere.
    const uint8_t* p = tex->image().at(0, 0);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    // Exactly one error, so a bad file is reported but not repeated at several levels.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
}

// Test names may hold only letters, digits and underscores, so each file name is cut to five
// characters, before its dot: "missi", "corru" and "empty".
INSTANTIATE_TEST_SUITE_P(Cases, TextureBadImage,
                         ::testing::Values(BadImageCase{"missing.png", nullptr},
                                           BadImageCase{"corrupt.png", "\x89PNG\r\n\x1a\n not really a png"},
                                           BadImageCase{"empty.png", ""}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 5); });

TEST(Texture, EditBumpsVersionForReupload) {
    TexturePtr tex = Texture::FromImage("t", Image::Filled(4, 4, 1, 2, 3, 4));
    // Read before the edit; a backend can compare such a number with the one it last uploaded.
    const uint32_t v = tex->version();
    tex->editImage().at(1, 1)[0] = 200;
    EXPECT_GT(tex->version(), v);
    EXPECT_EQ(tex->image().at(1, 1)[0], 200);
}

TEST(Texture, EmptyImageBecomesPlaceholder) {
    TexturePtr tex = Texture::FromImage("empty", Image{});
    EXPECT_TRUE(tex->isPlaceholder());
    // A placeholder has a real size, so code that divides by the width keeps working.
    EXPECT_GT(tex->width(), 0);
}

}  // namespace
}  // namespace kr
