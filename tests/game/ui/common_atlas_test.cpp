#include "game/ui/atlas/common_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/ui/sprite_ref.h"
#include "game/data/general_management.h"
#include "game/ui/atlas/sdf_canvas.h"

namespace kr {
namespace {

// Straight colour at a point of a sprite, relative to its rect (0..1 each way).
Color SpritePixel(const Sprite& s, float fx, float fy) {
    const Image& img = s.texture()->image();
    int x = s.rect().x + static_cast<int>(fx * (s.rect().w - 1));
    int y = s.rect().y + static_cast<int>(fy * (s.rect().h - 1));
    const uint8_t* p = img.at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TEST(CommonAtlas, HoldsEverySpriteTheScreensAskFor) {
    auto atlas = Resources::LoadAsset<SpriteAtlas>(CommonAtlas::PATH);
    ASSERT_NE(atlas, nullptr);
    const char* required[] = {"icon_gold", "icon_gem", "img_gold02", "img_gem02", "img_attributes_BG",
                              "img_attributes_BG01", "store_ icon1", "store_icon2", "store_icon3", "store_icon4",
                              "store_icon5", "store_icon6", "game_mission_1", "game_mission_2", "game_mission_3",
                              "game_mission_4", "game_mission_5", "game_mission_6"};
    for (const char* name : required) EXPECT_TRUE(atlas->Has(name)) << name;
    for (int kills = 1; kills <= 8; ++kills) EXPECT_TRUE(atlas->Has("game_x" + std::to_string(kills))) << kills;
    EXPECT_EQ(atlas->size(), CommonAtlas::SpriteNames().size());
    // The same object comes back: Resources caches it.
    EXPECT_EQ(Resources::LoadAsset<SpriteAtlas>(CommonAtlas::PATH), atlas);

    if (const char* dump = std::getenv("KR_DUMP_ATLAS")) WritePng(dump, atlas->texture()->image());
}

TEST(CommonAtlas, IconsArePaintedWithClearEdges) {
    auto atlas = Resources::LoadAsset<SpriteAtlas>(CommonAtlas::PATH);
    ASSERT_NE(atlas, nullptr);
    for (const std::string& name : CommonAtlas::SpriteNames()) {
        SCOPED_TRACE(name);
        auto s = atlas->Get(name);
        ASSERT_NE(s, nullptr);
        // Something opaque is drawn in the middle band of every sprite.
        float maxAlpha = 0;
        for (float f = 0.3f; f <= 0.7f; f += 0.05f) maxAlpha = std::max(maxAlpha, SpritePixel(*s, f, 0.5f).a);
        EXPECT_GT(maxAlpha, 0.9f);
    }
    // Round icons leave their corners transparent.
    for (const char* name : {"icon_gold", "img_gold02", "store_icon4"}) {
        auto s = atlas->Get(name);
        EXPECT_LT(SpritePixel(*s, 0.0f, 0.0f).a, 0.05f) << name;
        EXPECT_LT(SpritePixel(*s, 1.0f, 1.0f).a, 0.05f) << name;
    }
    // The coin is gold: red and green well above blue at its centre.
    Color coin = SpritePixel(*atlas->Get("icon_gold"), 0.5f, 0.9f);
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, coin.b + 0.3f);
    // The gem is blue.
    Color gem = SpritePixel(*atlas->Get("icon_gem"), 0.5f, 0.6f);
    EXPECT_GT(gem.b, gem.r + 0.3f);
    // The badges are sliceable.
    EXPECT_TRUE(atlas->Get("img_attributes_BG")->border().any());
}

TEST(SdfCanvas, EdgesAreAntiAliased) {
    atlas::SdfCanvas c(32, 32);
    c.Fill(atlas::Circle({16, 16}, 10.3f), Color::White());
    EXPECT_FLOAT_EQ(c.At(16, 16).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(0, 0).a, 0.0f);
    // A pixel the edge runs through is partly covered.
    float edge = c.At(26, 15).a;
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(CommonAtlas, ReachesTheScreensThroughGeneralManagement) {
    GeneralManagement& gm = GeneralManagement::Instance();
    gm.LoadStoreAtlas();
    ASSERT_TRUE(gm.hasStoreAtlas());
    for (const char* name : {"icon_gold", "store_ icon1", "store_icon6", "game_mission_3", "game_x8"})
        EXPECT_NE(gm.GetStoreSprite(name), nullptr) << name;
    EXPECT_EQ(gm.GetStoreSprite("game_x9"), nullptr);
    // Templates name the same sprites by reference.
    auto sprite = ui::SpriteLibrary::Resolve("Atlas/CommonAtlas:img_gem02");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 128.0f);
}

}  // namespace
}  // namespace kr
