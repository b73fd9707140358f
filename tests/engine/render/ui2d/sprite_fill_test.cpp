/*
 * Builds sprite geometry in memory and checks the resulting triangles without drawing them. Each
 * test fills a SpriteDraw, passes it to BuildSpriteGeometry and inspects the vertices and indices
 * left in a local Geometry. Filled and sliced modes run from tables of cases that give the
 * expected area, outer bounds or patch edges as literal numbers, while the remaining tests check
 * steady radial growth, aspect fitting and tint. Screen y grows downward throughout, so a bottom
 * edge has the larger y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/ui2d/sprite_geometry.h"

namespace kr::ui2d {
namespace {

struct Bounds {
    float x0, y0, x1, y1;
};

// Walks the indices rather than the vertex array, so a vertex that no triangle uses does not widen
// the box. An empty index list returns the inverted start values, 1e9 down to -1e9, so callers
// need at least one triangle.
Bounds BoundsOf(const Geometry& g) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (uint32_t i : g.indices) {
        const Vertex& v = g.vertices[i];
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

// Spans x 10 to 210 and y 20 to 120, with its centre at (110, 70). The offset and the unequal
// sides make a swapped axis or a dropped origin show up in the expected bounds.
const Rect kRect{10, 20, 200, 100};

struct FillCase {
    const char* label;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    // Share of kRect's 20000 square pixels. Held apart from amount because clamping can separate
    // them: an amount of 1.5 still covers a fraction of 1.0.
    float areaFraction;
    Bounds bounds;  // ignored when areaFraction is 0
};

class SpriteFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(SpriteFill, CoversTheExpectedPart) {
    const FillCase& c = GetParam();
    auto tex = Texture::FromImage("t", Image::Filled(64, 32, 255, 255, 255, 255));
    // The sprite takes in the whole 64x32 texture, so its coordinates run from 0 to 1 across the
    // rect. The u and v checks below rely on that.
    Sprite sprite("full", tex, {0, 0, 64, 32});
    SpriteDraw d;
    d.sprite = &sprite;
    d.rect = kRect;
    d.type = ImageType::Filled;
    d.fillMethod = c.method;
    d.fillOrigin = c.origin;
    d.fillClockwise = c.clockwise;
    d.fillAmount = c.amount;
    Geometry g;
    BuildSpriteGeometry(d, g);

    EXPECT_NEAR(GeometryArea(g), c.areaFraction * kRect.w * kRect.h, 0.5f);
    // Zero fill must emit no triangles at all; degenerate ones would also have zero area and pass
    // the check above. The return also keeps BoundsOf away from an empty index list.
    if (c.areaFraction == 0.0f) {
        EXPECT_TRUE(g.indices.empty());
        return;
    }
    const Bounds b = BoundsOf(g);
    EXPECT_NEAR(b.x0, c.bounds.x0, 1e-3f);
    EXPECT_NEAR(b.y0, c.bounds.y0, 1e-3f);
    EXPECT_NEAR(b.x1, c.bounds.x1, 1e-3f);
    EXPECT_NEAR(b.y1, c.bounds.y1, 1e-3f);
    // Texture coordinates follow the covered part of the rect.
    for (const Vertex& v : g.vertices) {
        // A fill crops the image instead of squeezing it. With H_Left_25 the right edge is x = 60,
        // which must sample u = (60 - 10) / 200 = 0.25, not 1.
        EXPECT_NEAR(v.u, (v.x - kRect.x) / kRect.w, 1e-4f);
        EXPECT_NEAR(v.v, (v.y - kRect.y) / kRect.h, 1e-4f);
    }
}

// Linear bounds follow from the amount: V_Bottom_25 covers 0.25 * 100 = 25 pixels, so y runs from
// 95 to 120. The radial cases stop at multiples of a quarter, where the covered part is made of
// whole 100x50 quadrants. R_Left_cw_50 starts at nine o'clock and passes twelve, giving the top
// half, and R_Right_ccw_50 reaches the same half from the other side.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteFill,
    ::testing::Values(
        FillCase{"H_Left_0", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, 0.0f, {}},
        FillCase{"H_Left_25", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f, {10, 20, 60, 120}},
        FillCase{"H_Left_50", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f, {10, 20, 110, 120}},
        FillCase{"H_Right_50", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, 0.5f, {110, 20, 210, 120}},
        FillCase{"H_Left_100", FillMethod::Horizontal, FillOrigin::Left, true, 1.0f, 1.0f, {10, 20, 210, 120}},
        FillCase{"V_Bottom_0", FillMethod::Vertical, FillOrigin::Bottom, true, 0.0f, 0.0f, {}},
        FillCase{"V_Bottom_25", FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f, 0.25f, {10, 95, 210, 120}},
        FillCase{"V_Top_50", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {10, 20, 210, 70}},
        FillCase{"V_Bottom_100", FillMethod::Vertical, FillOrigin::Bottom, true, 1.0f, 1.0f, {10, 20, 210, 120}},
        FillCase{"R_Bottom_cw_0", FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f, 0.0f, {}},
        // Clockwise on screen from six o'clock reaches nine o'clock after a quarter.
        FillCase{"R_Bottom_cw_25", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f, {10, 70, 110, 120}},
        FillCase{"R_Top_ccw_25", FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 0.25f, {10, 20, 110, 70}},
        FillCase{"R_Left_cw_50", FillMethod::Radial360, FillOrigin::Left, true, 0.5f, 0.5f, {10, 20, 210, 70}},
        FillCase{"R_Right_ccw_50", FillMethod::Radial360, FillOrigin::Right, false, 0.5f, 0.5f, {10, 20, 210, 70}},
        FillCase{"R_Bottom_cw_100", FillMethod::Radial360, FillOrigin::Bottom, true, 1.0f, 1.0f, {10, 20, 210, 120}},
        // Amounts outside 0..1 are clamped.
        FillCase{"R_Top_cw_150", FillMethod::Radial360, FillOrigin::Top, true, 1.5f, 1.0f, {10, 20, 210, 120}}),
    [](const auto& info) { return std::string(info.param.label); });

// Covers the amounts between the quarter steps of the table, ten steps per quarter. The comparison
// is strict and starts from 0, so even 1/40 must produce some area and no step may repeat the
// previous one. No sprite is set, as only the shape matters.
TEST(SpriteFill, RadialGrowsMonotonically) {
    SpriteDraw d;
    d.rect = kRect;
    d.type = ImageType::Filled;
    d.fillMethod = FillMethod::Radial360;
    float last = 0.0f;
    for (int i = 1; i <= 40; ++i) {
        d.fillAmount = i / 40.0f;
        Geometry g;
        BuildSpriteGeometry(d, g);
        const float area = GeometryArea(g);
        EXPECT_GT(area, last) << d.fillAmount;
        last = area;
    }
}

struct SliceCase {
    const char* label;
    Rect rect;
    bool fillCenter;
    // Expected screen x and y of the patch edges.
    float xs[4];
    float ys[4];
    // Patches expected in the output: 9 for the full three by three grid, 8 without the centre,
    // and 4 when the middle row and column collapse.
    size_t quads;
};

class SpriteSliced : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SpriteSliced, CornersKeepTheirPixelSize) {
    const SliceCase& c = GetParam();
    auto tex = Texture::FromImage("t", Image::Filled(60, 40, 255, 255, 255, 255));
    // 30x30 sprite at (10, 5); borders left 5, right 7, top 4, bottom 6.
    Sprite sprite("panel", tex, {10, 5, 30, 30}, SpriteBorder{5, 7, 4, 6});
    SpriteDraw d;
    d.sprite = &sprite;
    d.rect = c.rect;
    d.type = ImageType::Sliced;
    d.fillCenter = c.fillCenter;
    Geometry g;
    BuildSpriteGeometry(d, g);

    // Six indices per patch, so patches of zero size must be left out rather than emitted flat.
    ASSERT_EQ(g.indices.size(), c.quads * 6);
    // Sets merge the corners that patches share, leaving one entry per distinct edge. Lookup is by
    // exact float value, so the edges must come out exactly as listed; the size limits below then
    // rule out stray extra edges.
    std::set<float> xs, ys;
    for (const Vertex& v : g.vertices) {
        xs.insert(v.x);
        ys.insert(v.y);
    }
    for (float x : c.xs) EXPECT_TRUE(xs.count(x)) << "x " << x;
    for (float y : c.ys) EXPECT_TRUE(ys.count(y)) << "y " << y;
    EXPECT_LE(xs.size(), 4u);
    EXPECT_LE(ys.size(), 4u);

    // Inner edges sample the sprite at its border, whatever the rect size.
    // (Where two edges meet at one x or y the patches sample different sides, so skip.)
    const bool checkU = c.xs[1] != c.xs[2], checkV = c.ys[1] != c.ys[2];
    // Expected coordinates are worked out in texture pixels, then divided by the 60x40 texture
    // size: u is 15/60 = 0.25 and 33/60 = 0.55, v is 9/40 = 0.225 and 29/40 = 0.725. A stretched
    // rect must not move them.
    for (const Vertex& v : g.vertices) {
        if (checkU && v.x == c.xs[1]) {
            EXPECT_NEAR(v.u, (10.0f + 5.0f) / 60.0f, 1e-5f);
        }
        if (checkU && v.x == c.xs[2]) {
            EXPECT_NEAR(v.u, (10.0f + 30.0f - 7.0f) / 60.0f, 1e-5f);
        }
        if (checkV && v.y == c.ys[1]) {
            EXPECT_NEAR(v.v, (5.0f + 4.0f) / 40.0f, 1e-5f);
        }
        if (checkV && v.y == c.ys[2]) {
            EXPECT_NEAR(v.v, (5.0f + 30.0f - 6.0f) / 40.0f, 1e-5f);
        }
    }
    // With the centre filled the patches must tile the rect with no gap or overlap. The hollow
    // case is left out because its 88x90 middle is missing.
    if (c.fillCenter) {
        EXPECT_NEAR(GeometryArea(g), c.rect.w * c.rect.h, 0.01f);
    }
}

// Inner edges sit one border width in from the outer ones: Wide ends at x = 400, so its right
// border of 7 starts at 393. Tiny is 6 wide while its borders need 5 + 7 = 12, so they halve to
// 2.5 and 3.5 and meet at x = 2.5; vertically 4 + 6 = 10 halves into 5 and they meet at y = 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteSliced,
    ::testing::Values(
        SliceCase{"Wide", {100, 50, 300, 80}, true, {100, 105, 393, 400}, {50, 54, 124, 130}, 9},
        SliceCase{"Tall", {0, 0, 40, 500}, true, {0, 5, 33, 40}, {0, 4, 494, 500}, 9},
        SliceCase{"Hollow", {0, 0, 100, 100}, false, {0, 5, 93, 100}, {0, 4, 94, 100}, 8},
        // Smaller than its borders: they shrink in proportion and the middle vanishes.
        SliceCase{"Tiny", {0, 0, 6, 5}, true, {0, 2.5f, 2.5f, 6}, {0, 2, 2, 5}, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// A 20x10 sprite fits a 100x100 rect at the smaller scale, 100 / 20 = 5, giving 100x50. The 50
// pixels left over are split evenly, so y runs from 25 to 75.
TEST(SpriteSimple, PreserveAspectCentresTheSprite) {
    auto tex = Texture::FromImage("t", Image::Filled(20, 10, 255, 255, 255, 255));
    Sprite sprite("wide", tex, {0, 0, 20, 10});
    SpriteDraw d;
    d.sprite = &sprite;
    d.rect = {0, 0, 100, 100};
    d.preserveAspect = true;
    Geometry g;
    BuildSpriteGeometry(d, g);
    const Bounds b = BoundsOf(g);
    EXPECT_FLOAT_EQ(b.x0, 0);
    EXPECT_FLOAT_EQ(b.x1, 100);
    EXPECT_FLOAT_EQ(b.y0, 25);
    EXPECT_FLOAT_EQ(b.y1, 75);
}

TEST(SpriteSimple, TintReachesEveryVertex) {
    SpriteDraw d;
    d.rect = {0, 0, 10, 10};
    d.color = Color(1, 0.5f, 0, 0.25f);
    Geometry g;
    BuildSpriteGeometry(d, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    for (const Vertex& v : g.vertices) {
        EXPECT_EQ(v.r, 255);
        // Channels round to the nearest byte: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75
        // becomes 64. Truncation would give 127 and 63.
        EXPECT_EQ(v.g, 128);
        EXPECT_EQ(v.b, 0);
        EXPECT_EQ(v.a, 64);
    }
}

}  // namespace
}  // namespace kr::ui2d
