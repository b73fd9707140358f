/*
 * Records 2D drawing through Ui2D and checks the finished frame that a NullBackend keeps in
 * memory. Calls follow a fixed order: choose a backend, Begin, draw with balanced clip and alpha
 * pushes and pops, then End, which hands the frame over. The tests then read that frame's records
 * (one per draw call), its batches (runs of indices sharing texture and clip) and the raw geometry
 * both point into. Misuse of the order is tested too, and is expected to log errors rather than
 * stop the program.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/ui2d/ui2d.h"

namespace kr::ui2d {
namespace {

class Ui2DTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own Ui2D and a
    // frame count of zero.
    void SetUp() override { ui.SetBackend(&backend); }
    Ui2D ui;
    NullBackend backend;
    // The textures must stay declared above the sprites, because members initialise in declaration
    // order and the sprites take texA and texB.
    TexturePtr texA = Texture::FromImage("a", Image::Filled(8, 8, 255, 0, 0, 255));
    TexturePtr texB = Texture::FromImage("b", Image::Filled(8, 8, 0, 255, 0, 255));
    Sprite spriteA{"spriteA", texA, {0, 0, 8, 8}};
    Sprite spriteA2{"spriteA2", texA, {0, 0, 4, 4}};
    Sprite spriteB{"spriteB", texB, {0, 0, 8, 8}};
};

TEST_F(Ui2DTest, EndHandsTheRecordedFrameToTheBackend) {
    ui.Begin(1280, 720);
    ui.DrawSprite({.sprite = &spriteA, .rect = {10, 10, 50, 50}, .color = Color(1, 1, 1, 0.5f)});
    ui.DrawRect({0, 0, 100, 20}, Color::Black());
    // Draw calls only record; nothing may reach the backend until End.
    EXPECT_EQ(backend.framesRendered, 0);
    ui.End();
    ASSERT_EQ(backend.framesRendered, 1);
    const Frame& f = backend.last;
    EXPECT_EQ(f.width, 1280);
    EXPECT_EQ(f.height, 720);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_EQ(f.records[0].label, "spriteA");
    EXPECT_EQ(f.records[0].rect, (Rect{10, 10, 50, 50}));
    EXPECT_FLOAT_EQ(f.records[0].color.a, 0.5f);
    EXPECT_EQ(f.records[0].indexCount, 6u);
    EXPECT_EQ(f.records[1].label, "");
    // Records index into one shared index list, so the rectangle starts right after the sprite's 6
    // indices.
    EXPECT_EQ(f.records[1].firstIndex, 6u);
}

// Only neighbouring draws may merge. Joining the later spriteA draw to the first batch would move
// it behind spriteB and change what ends up on top.
TEST_F(Ui2DTest, BatchesRunsOfTheSameTextureAndClip) {
    ui.Begin(800, 600);
    ui.DrawSprite({.sprite = &spriteA, .rect = {0, 0, 10, 10}});
    ui.DrawSprite({.sprite = &spriteA2, .rect = {20, 0, 10, 10}});   // same texture: same batch
    ui.DrawSprite({.sprite = &spriteB, .rect = {40, 0, 10, 10}});    // new texture
    ui.DrawSprite({.sprite = &spriteA, .rect = {60, 0, 10, 10}});    // back to A: new batch
    ui.PushClip({0, 0, 30, 30});
    // This rect lies wholly outside the 30x30 clip and still gets a batch, so clipped draws are
    // passed on, not dropped.
    ui.DrawSprite({.sprite = &spriteA, .rect = {80, 0, 10, 10}});    // clipped: new batch
    ui.PopClip();
    ui.End();
    const auto& batches = backend.last.batches;
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].texture, texA);
    EXPECT_EQ(batches[0].indexCount, 12u);
    EXPECT_EQ(batches[1].texture, texB);
    EXPECT_EQ(batches[2].texture, texA);
    EXPECT_FALSE(batches[2].clipped);
    EXPECT_TRUE(batches[3].clipped);
    EXPECT_EQ(batches[3].clip, (Rect{0, 0, 30, 30}));
    // Batches must cover the index list without gaps or overlap: they start at 0, 12, 18 and 24
    // and end at 30, five quads of 6 indices.
    uint32_t next = 0;
    for (const Batch& b : batches) {
        EXPECT_EQ(b.firstIndex, next);
        next += b.indexCount;
    }
    EXPECT_EQ(next, backend.last.geometry.indices.size());
}

// The inner clip spans 50 to 150 on both axes, and cutting it by the outer 0 to 100 leaves 50 to
// 100, a 50x50 rect. Popping must bring back the outer clip, not turn clipping off.
TEST_F(Ui2DTest, NestedClipsIntersect) {
    ui.Begin(800, 600);
    ui.PushClip({0, 0, 100, 100});
    ui.PushClip({50, 50, 100, 100});
    ui.DrawRect({0, 0, 10, 10}, Color::White());
    ui.PopClip();
    ui.DrawRect({0, 0, 10, 10}, Color::White());
    ui.PopClip();
    ui.End();
    const auto& r = backend.last.records;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].clipped);
    EXPECT_EQ(r[0].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(r[1].clip, (Rect{0, 0, 100, 100}));
}

// Effect copies share the text's single record and come before the face, since later triangles
// cover earlier ones. Two letters at 6 indices each give 12 for plain text, 24 with a shadow and
// 108 with an outline, which is eight copies plus the face. Reusing one Ui2D for the three frames
// also shows that Begin starts from an empty frame.
TEST_F(Ui2DTest, TextEffectsDrawExtraCopiesBehindTheFace) {
    struct Case {
        TextEffect effect;
        uint32_t copies;
    };
    for (const Case c : {Case{TextEffect::None, 1}, Case{TextEffect::Shadow, 2}, Case{TextEffect::Outline, 9}}) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        ui.Begin(800, 600);
        ui.DrawText({.text = "GO", .rect = {0, 0, 200, 100}, .size = 40, .color = Color(1, 1, 0, 1),
                     .effect = c.effect, .effectColor = Color(0, 0, 0, 1), .effectDistance = {3, 3}});
        ui.End();
        const Frame& f = backend.last;
        ASSERT_EQ(f.records.size(), 1u);
        EXPECT_EQ(f.records[0].kind, DrawRecord::Kind::Text);
        EXPECT_EQ(f.records[0].label, "GO");
        EXPECT_EQ(f.records[0].indexCount, 2 * 6 * c.copies);
        // The face (yellow) is drawn last, on top.
        const Vertex& last = f.geometry.vertices.back();
        EXPECT_EQ(last.r, 255);
        EXPECT_EQ(last.g, 255);
        EXPECT_EQ(last.b, 0);
        if (c.effect != TextEffect::None) {
            EXPECT_EQ(f.geometry.vertices.front().r, 0);
        }
        EXPECT_EQ(f.batches.back().texture, Font::Default()->texture());
    }
}

TEST_F(Ui2DTest, ShadowIsOffsetDownRight) {
    ui.Begin(800, 600);
    ui.DrawText({.text = "I", .rect = {0, 0, 200, 100}, .size = 40, .effect = TextEffect::Shadow, .effectDistance = {4, 5}});
    ui.End();
    const auto& v = backend.last.geometry.vertices;
    ASSERT_EQ(v.size(), 8u);
    // One letter makes 4 vertices per copy, so v[0] is a shadow corner and v[4] the same corner of
    // the face. Positive differences mean right and down.
    EXPECT_FLOAT_EQ(v[0].x - v[4].x, 4.0f);
    EXPECT_FLOAT_EQ(v[0].y - v[4].y, 5.0f);
}

// Three mistakes, three errors: drawing before Begin, End without Begin, and PopClip with nothing
// pushed. Only the matched Begin and End render a frame, and it is empty, so the early rectangle
// does not leak into it.
TEST_F(Ui2DTest, MisuseIsLoggedNotFatal) {
    LogCapture log;
    ui.DrawRect({0, 0, 1, 1}, Color::White());
    ui.End();
    ui.Begin(10, 10);
    ui.PopClip();
    ui.End();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
    EXPECT_EQ(backend.framesRendered, 1);
    EXPECT_TRUE(backend.last.records.empty());
}

TEST(Ui2DMain, HeadlessFramesGoToTheNullBackend) {
    Ui2D& ui = Ui2D::Main();
    // Main() is shared by the whole process and may have rendered before, so the count is compared
    // with its earlier value instead of with 1.
    const int before = ui.nullBackend().framesRendered;
    ui.Begin(640, 360, false);
    ui.DrawRect({1, 2, 3, 4}, Color::White());
    ui.End();
    EXPECT_EQ(ui.nullBackend().framesRendered, before + 1);
    ASSERT_EQ(ui.nullBackend().last.records.size(), 1u);
    EXPECT_EQ(ui.nullBackend().last.records[0].rect, (Rect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace kr::ui2d

namespace kr::ui2d {
namespace {

// Nested alphas multiply, so the inner level is 0.5 * 0.5 = 0.25, and each pop restores the level
// outside it. Every draw here is one quad, the single letter included, which puts the first vertex
// of each at 0, 4, 8 and 12.
TEST(Ui2DAlpha, GroupAlphaMultipliesIntoEveryDraw) {
    Ui2D ui;
    NullBackend backend;
    ui.SetBackend(&backend);
    ui.Begin(100, 100);
    ui.PushAlpha(0.5f);
    ui.DrawRect({0, 0, 10, 10}, Color(1, 1, 1, 1));
    ui.PushAlpha(0.5f);
    ui.DrawRect({0, 0, 10, 10}, Color(1, 1, 1, 0.8f));
    ui.DrawText({.text = "A", .rect = {0, 0, 50, 50}, .size = 20});
    ui.PopAlpha();
    ui.PopAlpha();
    ui.DrawRect({0, 0, 10, 10}, Color(1, 1, 1, 1));
    ui.End();
    const auto& v = backend.last.geometry.vertices;
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[0].a, 128);   // 0.5
    EXPECT_EQ(v[4].a, 51);    // 0.8 * 0.25
    EXPECT_EQ(v[8].a, 64);    // text face at 0.25
    EXPECT_EQ(v[12].a, 255);  // popped back to full
}

}  // namespace
}  // namespace kr::ui2d
