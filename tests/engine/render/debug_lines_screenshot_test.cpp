// Debug lines drawn by the GLES3 backend: their colour where the camera puts them, the depth
// test against meshes in front and behind, lines lying on a surface, how long they stay on
// screen, and that render textures leave them out. Runs under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_window_fixture.h"

namespace kr {
namespace {

struct Rgb {
    int r, g, b;
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

bool Near(const uint8_t* p, Rgb c, int tol = 12) {
    return std::abs(p[0] - c.r) <= tol && std::abs(p[1] - c.g) <= tol && std::abs(p[2] - c.b) <= tol;
}

class DebugLinesScreenshotTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        DebugLines::Clear();
    }
    void TearDown() override {
        DebugLines::Clear();
        GlWindowTest::TearDown();
    }
    static Camera* MakeCamera(Vec3 at, Vec3 lookAt) {
        auto* go = GameObject::Create("Cam");
        go->transform()->SetPositionAndRotation(at, LookRotation(lookAt - at));
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        return cam;
    }
    static MeshRenderer* Box(Vec3 at, Vec3 size, Color c) {
        auto* g = GameObject::Create("box");
        g->transform()->setPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->meshName = "box";
        r->size = size;
        r->color = c;
        r->lit = false;
        r->fog = false;
        return r;
    }
    // One engine frame (which draws and then ages the lines), read back.
    static Image Frame() {
        Engine::Frame(0.25f);
        Image img;
        EXPECT_TRUE(Renderer::ReadScreen(img));
        return img;
    }
    // Whether the pixel a world point lands on, or one next to it, has the colour: a line's
    // pixels may sit half a pixel either side of its exact path.
    static ::testing::AssertionResult ColourAt(const Camera& cam, const Image& img, Vec3 world, Rgb c) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        const int px = static_cast<int>(s.x), py = img.height - 1 - static_cast<int>(s.y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = px + dx, y = py + dy;
                if (x >= 0 && y >= 0 && x < img.width && y < img.height && Near(img.at(x, y), c))
                    return ::testing::AssertionSuccess();
            }
        const uint8_t* p = img.at(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
        return ::testing::AssertionFailure() << "around pixel " << px << "," << py << " (" << int(p[0]) << ","
                                             << int(p[1]) << "," << int(p[2]) << ") no " << c.r << "," << c.g << ","
                                             << c.b;
    }
};

TEST_F(DebugLinesScreenshotTest, LineShowsItsColourAlongItsPathOnly) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    DebugLines::Line({-3, 0, 0}, {3, 0, 0}, Color(0, 1, 0, 1));
    DebugLines::Line({0, 1, 0}, {0, 2.5f, 2}, Color(1, 0, 0, 1));  // slanting away in depth
    const Image img = Frame();
    for (float x : {-2.5f, -1.0f, 0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(ColourAt(*cam, img, {x, 0, 0}, kGreen));
    }
    EXPECT_TRUE(ColourAt(*cam, img, {0, 1.75f, 1}, kRed)) << "the slanting line's middle";
    EXPECT_TRUE(Near(img.at(0, 0), kBlack)) << "corner";
    EXPECT_TRUE(ColourAt(*cam, img, {0, -1, 0}, kBlack)) << "below the line";
    EXPECT_TRUE(ColourAt(*cam, img, {4, 0, 0}, kBlack)) << "past its end";
}

TEST_F(DebugLinesScreenshotTest, MeshesInFrontHideLinesAndMeshesBehindDoNot) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    Box({-1, 0, -3}, Vec3(1.0f), Color(0, 0, 1, 1));  // between the camera and the line
    Box({1.5f, 0, 3}, Vec3(1.0f), Color(0, 0, 1, 1));    // behind it
    DebugLines::Line({-3, 0, 0}, {3, 0, 0}, Color(1, 0, 0, 1));
    const Image img = Frame();
    EXPECT_FALSE(ColourAt(*cam, img, {-1, 0, -3}, kRed)) << "hidden by the box in front";
    EXPECT_TRUE(ColourAt(*cam, img, {-1, 0, -3}, kBlue));
    EXPECT_TRUE(ColourAt(*cam, img, {1.5f, 0, 0}, kRed)) << "drawn over the box behind";
    EXPECT_TRUE(ColourAt(*cam, img, {1.5f, 0.4f, 3}, kBlue)) << "the box behind, off the line";
    EXPECT_TRUE(ColourAt(*cam, img, {-2.7f, 0, 0}, kRed)) << "left of the box in front";
}

TEST_F(DebugLinesScreenshotTest, LinesLyingOnTheGroundStayVisibleNearAndFar) {
    // A grey slab whose top is y = 0, seen from above at an angle, with lines on its top
    // across and along it: every sample must show the line, not the slab. At the window's
    // 180 rows the lines are one pixel wide, the case where a line and the surface under it
    // sample depth at different points.
    Camera* cam = MakeCamera({0, 3, -8}, {0, 0, 6});
    Box({0, -0.5f, 20}, Vec3(20, 1, 60), Color(0.5f, 0.5f, 0.5f, 1));
    DebugLines::Line({-4, 0, -2}, {4, 0, -2}, Color(1, 0, 0, 1));
    DebugLines::Line({1, 0, -4}, {1, 0, 45}, Color(1, 0, 0, 1));
    const Image img = Frame();
    for (float x = -3.5f; x <= 3.5f; x += 0.5f) {
        SCOPED_TRACE(testing::Message() << "across, x " << x);
        EXPECT_TRUE(ColourAt(*cam, img, {x, 0, -2}, kRed));
    }
    for (float z = -3; z <= 40; z += 2.5f) {
        SCOPED_TRACE(testing::Message() << "along, z " << z);
        EXPECT_TRUE(ColourAt(*cam, img, {1, 0, z}, kRed));
    }
    EXPECT_FALSE(ColourAt(*cam, img, {-2, 0, 10}, kRed)) << "the slab away from the lines";
}

TEST_F(DebugLinesScreenshotTest, OneFrameLinesGoAndTimedLinesStayTheirTime) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    DebugLines::Line({-3, 1, 0}, {3, 1, 0}, Color(0, 1, 0, 1));         // one frame
    DebugLines::Line({-3, -1, 0}, {3, -1, 0}, Color(0, 0, 1, 1), 0.5f);  // two frames of 0.25 s
    const Rgb shown[][2] = {{kGreen, kBlue}, {kBlack, kBlue}, {kBlack, kBlack}};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const Image img = Frame();
        EXPECT_TRUE(ColourAt(*cam, img, {0, 1, 0}, shown[frame][0]));
        EXPECT_TRUE(ColourAt(*cam, img, {0, -1, 0}, shown[frame][1]));
    }
}

TEST_F(DebugLinesScreenshotTest, RenderTexturesLeaveLinesOut) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto* go = GameObject::Create("IconCam");
    go->transform()->setPosition({0, 0, -4});
    auto* iconCam = go->AddComponent<Camera>();
    iconCam->clearFlags = Camera::ClearFlags::SolidColor;
    iconCam->backgroundColor = Color(0, 0, 1, 1);
    DebugLines::Line({-3, 0, 0}, {3, 0, 0}, Color(1, 0, 0, 1));
    TexturePtr icon = Renderer::RenderToTexture(*iconCam, 64, 48, "icon");
    ASSERT_TRUE(icon);
    for (int x = 0; x < 64; ++x) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(Near(icon->image().at(x, 24), kBlue));
    }
    EXPECT_EQ(DebugLines::queued().size(), 1u) << "a render texture is not a drawn frame";
}

}  // namespace
}  // namespace kr
