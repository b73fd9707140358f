/*
 * Projects known world points to pixels and checks which side of the screen they land on, which
 * pins the conventions: +x right, +y up, clockwise faces staying clockwise. The free matrix
 * functions are tested first with explicit poses, including the way back from pixel to world. The
 * Camera component follows on the engine fixture, covering how the main camera is chosen and a ray
 * cast through a pixel.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "render_fixture.h"

namespace kr {
namespace {

// Both are even, so the integer divisions W / 2 and H / 2 give the exact centre, 640 and 360.
constexpr int W = 1280, H = 720;

struct ScreenCase {
    const char* name;
    Vec3 cameraPos;
    Vec3 cameraEuler;
    Vec3 world;
    int side;  // -1 left of centre, +1 right of centre
    int above; // -1 below centre, +1 above, 0 on the centre line
};

class HandednessTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HandednessTest, PointLandsOnTheExpectedSide) {
    const ScreenCase& c = GetParam();
    const Mat4 view = ViewMatrix(c.cameraPos, EulerToQuat(c.cameraEuler));
    const Mat4 proj = PerspectiveMatrix(60, float(W) / H, 0.3f, 1000);
    const Vec3 s = WorldToScreen(view, proj, c.world, W, H);
    EXPECT_GT(s.z, 0.0f) << "in front of the camera";
    // The 10 pixel margin keeps rounding from passing as a side. PlusXIsRight clears it: at depth
    // 10 half the view is 10 * tan(30) = 5.77 units high, so one unit is about 62 pixels and x is
    // near 702. A side of 0 leaves x unchecked, while an above of 0 is held to the centre line.
    if (c.side > 0) {
        EXPECT_GT(s.x, W / 2 + 10);
    }
    if (c.side < 0) {
        EXPECT_LT(s.x, W / 2 - 10);
    }
    if (c.above > 0) {
        EXPECT_GT(s.y, H / 2 + 10);
    }
    if (c.above < 0) {
        EXPECT_LT(s.y, H / 2 - 10);
    }
    if (c.above == 0) {
        EXPECT_NEAR(s.y, H / 2, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandednessTest,
    ::testing::Values(
        ScreenCase{"PlusXIsRight", {0, 0, -10}, {0, 0, 0}, {1, 0, 0}, +1, 0},
        ScreenCase{"MinusXIsLeft", {0, 0, -10}, {0, 0, 0}, {-1, 0, 0}, -1, 0},
        ScreenCase{"PlusYIsUp", {0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 0, +1},
        // Turned 90 degrees to the right (yaw): it looks along +x, and -z is on its right.
        ScreenCase{"YawRightLooksAlongX", {0, 0, 0}, {0, 90, 0}, {10, 0, -2}, +1, 0},
        // Pitched down 30 degrees: the ground ahead sits at the centre.
        ScreenCase{"PitchDownSeesGround", {0, 5.7735f, 0}, {30, 0, 0}, {0.5f, 0, 10}, +1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMathTest, ClockwiseWorldFacesStayClockwiseOnScreen) {
    // A triangle facing the camera whose winding normal points at it.
    const Vec3 a{0, 0, 5}, b{0, 1, 5}, c{1, 0, 5};
    // The cross product is (0, 0, -1), which points back at the camera looking along +z. If this
    // precondition failed, the screen check below would prove nothing.
    ASSERT_LT(glm::cross(b - a, c - a).z, 0.0f);
    const Mat4 view = ViewMatrix({0, 0, 0}, kQuatIdentity);
    const Mat4 proj = PerspectiveMatrix(60, 1, 0.3f, 100);
    const Vec3 sa = WorldToScreen(view, proj, a, 100, 100), sb = WorldToScreen(view, proj, b, 100, 100),
               sc = WorldToScreen(view, proj, c, 100, 100);
    const float signedArea = (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
    EXPECT_LT(signedArea, 0.0f) << "clockwise with y up";
}

// The z that WorldToScreen returns goes back in unchanged, so both functions must agree on its
// meaning under either projection. The camera is moved and turned so that a wrong sign or order in
// the inverse shows up.
TEST(CameraMathTest, ScreenToWorldUndoesWorldToScreen) {
    const Mat4 view = ViewMatrix({3, 4, -8}, EulerToQuat({15, -20, 0}));
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        const Mat4 proj = ortho ? OrthographicMatrix(6, float(W) / H, 0.3f, 500) : PerspectiveMatrix(55, float(W) / H, 0.3f, 500);
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, 1, 5), Vec3(-4, 3, 20)}) {
            const Vec3 s = WorldToScreen(view, proj, p, W, H);
            const Vec3 back = ScreenToWorld(view, proj, s, W, H);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        }
    }
}

using CameraComponentTest = test::RenderTest;

TEST_F(CameraComponentTest, MainPrefersTheTaggedCamera) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B");
    b->setTag("MainCamera");
    auto* cb = b->AddComponent<Camera>();
    // The tagged camera wins although it was created second. Deactivating its object falls back to
    // the untagged one, and with that disabled too the result is null.
    EXPECT_EQ(Camera::main(), cb);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraComponentTest, ScreenPointToRayGoesThroughThePixel) {
    auto* go = GameObject::Create("Cam");
    go->transform()->setPosition({0, 2, -10});
    auto* cam = go->AddComponent<Camera>();
    const Ray ray = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(glm::distance(ray.direction, Vec3(0, 0, 1)), 0.0f, 1e-4f);
    const Vec3 hit = ray.GetPoint(10.0f);
    const Vec3 s = cam->WorldToScreenPoint(hit);
    EXPECT_NEAR(s.x, 640, 0.5f);
    EXPECT_NEAR(s.y, 360, 0.5f);
}

}  // namespace
}  // namespace kr
