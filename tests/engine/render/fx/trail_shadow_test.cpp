#include <gtest/gtest.h>

#include "engine/render/fx/blob_shadow.h"
#include "engine/render/fx/trail_renderer.h"

namespace kr {
namespace {

TEST(TrailRibbon, KeepsPointsOnlyWhileTheyLive) {
    TrailRibbon r;
    r.settings.time = 0.5f;
    r.settings.minVertexDistance = 0.1f;
    // Moves 0.25 m every 0.125 s along +x for 1 s.
    for (int i = 0; i <= 8; ++i) r.Update(i * 0.125f, {i * 0.25f, 0, 0}, kVec3Up, true);
    ASSERT_EQ(r.points().size(), 4u);  // born at 0.625 .. 1.0; older ones expired
    EXPECT_FLOAT_EQ(r.points().front().birth, 0.625f);
    EXPECT_FLOAT_EQ(r.points().back().position.x, 2.0f);
}

TEST(TrailRibbon, SkipsPointsCloserThanTheMinimumDistance) {
    TrailRibbon r;
    r.settings.time = 10.0f;
    r.settings.minVertexDistance = 1.0f;
    for (int i = 0; i < 10; ++i) r.Update(i * 0.1f, {i * 0.3f, 0, 0}, kVec3Up, true);
    // Kept at x = 0, 1.2, 2.4 (each at least 1 m from the last kept).
    ASSERT_EQ(r.points().size(), 3u);
    EXPECT_TRUE(r.hasHead());
    EXPECT_FLOAT_EQ(r.head().position.x, 2.7f);
}

TEST(TrailRibbon, StoppingEmissionLetsItFadeAway) {
    TrailRibbon r;
    r.settings.time = 0.25f;
    for (int i = 0; i < 4; ++i) r.Update(i * 0.0625f, {0, 0, float(i)}, kVec3Up, true);
    EXPECT_EQ(r.points().size(), 4u);
    r.Update(0.25f, {0, 0, 9}, kVec3Up, false);
    EXPECT_EQ(r.points().size(), 3u);
    EXPECT_FALSE(r.hasHead());
    r.Update(1.0f, {0, 0, 9}, kVec3Up, false);
    EXPECT_TRUE(r.points().empty());
    FxMesh mesh;
    r.Build(BillboardCamera{}, mesh);
    EXPECT_EQ(mesh.quadCount(), 0u);
}

TEST(TrailRibbon, WidthAndColourRunFromStartToEnd) {
    TrailRibbon r;
    r.settings.time = 1.0f;
    r.settings.startWidth = 0.6f;
    r.settings.endWidth = 0.0f;
    r.settings.startColor = Color(1, 1, 1, 1);
    r.settings.endColor = Color(1, 1, 1, 0);
    r.settings.alignment = TrailAlignment::TransformUp;
    for (int i = 0; i <= 4; ++i) r.Update(i * 0.25f, {0, 0, float(i)}, kVec3Up, true);
    FxMesh mesh;
    r.Build(BillboardCamera{}, mesh);
    ASSERT_EQ(mesh.quadCount(), 3u);  // the oldest point has expired at t = 1
    // Last quad ends at the head (now): full width, full alpha, lying along up.
    const FxVertex* q = &mesh.vertices[8];
    EXPECT_NEAR(glm::length(q[1].position - q[2].position), 0.6f, 1e-5f);
    EXPECT_NEAR(std::fabs(q[1].position.y - q[2].position.y), 0.6f, 1e-5f);
    EXPECT_EQ(q[1].a, 255);
    // First quad starts at the oldest live point (0.75 s old): a quarter width, quarter alpha.
    EXPECT_NEAR(glm::length(mesh.vertices[0].position - mesh.vertices[3].position), 0.15f, 1e-5f);
    EXPECT_EQ(mesh.vertices[0].a, 64);
}

TEST(TrailRibbon, ViewAlignedRibbonFacesTheCamera) {
    TrailRibbon r;
    r.settings.time = 5.0f;
    for (int i = 0; i < 3; ++i) r.Update(i * 0.1f, {float(i), 0, 10}, kVec3Up, true);
    BillboardCamera cam;
    cam.position = {1, 0, 0};
    FxMesh mesh;
    r.Build(cam, mesh);
    ASSERT_EQ(mesh.quadCount(), 2u);
    // Moving along x, seen from -z: the ribbon spreads along y.
    const Vec3 across = mesh.vertices[0].position - mesh.vertices[3].position;
    EXPECT_NEAR(std::fabs(glm::normalize(across).y), 1.0f, 1e-3f);
}

struct ShadowCase {
    float height;  // above the ground
    float alpha;   // expected fraction of the opacity
};

class BlobShadowFade : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(BlobShadowFade, LiesOnTheGroundAndFadesWithHeight) {
    const ShadowCase& c = GetParam();
    BlobShadow s;
    s.groundHeight = 2.0f;
    s.fadeHeight = 4.0f;
    s.opacity = 0.8f;
    s.size = 1.0f;
    s.length = 2.0f;
    FxMesh mesh;
    s.BuildAt({3, 2.0f + c.height, 7}, {0, 0.5f, 1}, mesh);
    if (c.alpha == 0.0f) {
        EXPECT_EQ(mesh.quadCount(), 0u);
        return;
    }
    ASSERT_EQ(mesh.quadCount(), 1u);
    for (const FxVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, 2.0f + s.lift, 1e-5f);
        EXPECT_NEAR(std::fabs(v.position.x - 3), 0.5f, 1e-5f);  // half the size across
        EXPECT_NEAR(std::fabs(v.position.z - 7), 1.0f, 1e-5f);  // half the length along forward
        EXPECT_EQ(v.r, 0);
        EXPECT_NEAR(v.a, 0.8f * c.alpha * 255.0f, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BlobShadowFade,
                         ::testing::Values(ShadowCase{0, 1}, ShadowCase{1, 0.75f}, ShadowCase{2, 0.5f},
                                           ShadowCase{4, 0}, ShadowCase{9, 0}));

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(TrailRibbon, CurveAndGradientShapeTheLength) {
    TrailRibbon r;
    r.settings.time = 1.0f;
    r.settings.startWidth = 1.0f;
    r.settings.alignment = TrailAlignment::TransformUp;
    r.settings.widthCurve = FloatCurve{{0, 0.2f}, {0.5f, 1.0f}, {1, 0.2f}};  // thick in the middle
    r.settings.colorOverLength = ColorGradient{{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}};
    for (int i = 0; i <= 3; ++i) r.Update(i * 0.25f, {0, 0, float(i)}, kVec3Up, true);
    FxMesh mesh;
    r.Build(BillboardCamera{}, mesh);
    ASSERT_EQ(mesh.quadCount(), 3u);
    // Points aged 0.75, 0.5, 0.25, 0: widths 0.6, 1.0, 0.6, 0.2.
    const float widths[4] = {0.6f, 1.0f, 0.6f, 0.2f};
    for (int q = 0; q < 3; ++q) {
        const FxVertex* v = &mesh.vertices[q * 4];
        EXPECT_NEAR(glm::length(v[0].position - v[3].position), widths[q], 1e-4f) << q;
        EXPECT_NEAR(glm::length(v[1].position - v[2].position), widths[q + 1], 1e-4f) << q;
    }
    EXPECT_EQ(mesh.vertices[9].r, 255);  // the head end is the gradient's start
    EXPECT_EQ(mesh.vertices.front().b, 191);  // 0.75 along
}

TEST(BlobShadowProbe, FollowsTheGroundTheProbeReports) {
    BlobShadow s;
    s.groundHeight = 0.0f;
    s.fadeHeight = 10.0f;
    FxMesh flat, ramp;
    s.BuildAt({0, 3, 0}, kVec3Forward, flat);
    s.BuildAt({0, 3, 0}, kVec3Forward, 2.0f, ramp);
    ASSERT_EQ(flat.quadCount(), 1u);
    ASSERT_EQ(ramp.quadCount(), 1u);
    EXPECT_NEAR(ramp.vertices[0].position.y, 2.0f + s.lift, 1e-5f);
    // Closer to the ground reads darker.
    EXPECT_GT(ramp.vertices[0].a, flat.vertices[0].a);
}

}  // namespace
}  // namespace kr
