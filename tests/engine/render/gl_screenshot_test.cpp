// The GLES3 backend drawing real pixels: handedness on screen, instanced batches, the sky,
// render-to-texture read-back and the magenta stand-in for a missing model. Runs under
// xvfb-run; skipped when no window can be opened.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gles3_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "tests/engine/render/gl_window_fixture.h"

namespace kr {
namespace {

class GlScreenshotTest : public test::GlWindowTest {
protected:
    static Camera* MakeCamera(Color background) {
        auto* go = GameObject::Create("Cam");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }
    static MeshRenderer* Place(const std::string& mesh, Vec3 at, Color c, bool lit = false) {
        auto* g = GameObject::Create(mesh);
        g->transform()->setPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->meshName = mesh;
        r->color = c;
        r->lit = lit;
        r->fog = false;
        return r;
    }
    static Image Frame() {
        Renderer::RenderFrame();
        Image img;
        EXPECT_TRUE(Renderer::ReadScreen(img));
        return img;
    }
    static const uint8_t* Px(const Image& img, float fx, float fy) {
        return img.at(static_cast<int>(fx * (img.width - 1)), static_cast<int>(fy * (img.height - 1)));
    }
};

::testing::AssertionResult Near(const uint8_t* p, int r, int g, int b, int tol = 12) {
    if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                                         << " wanted " << r << "," << g << "," << b;
}

// The pixel a world point lands on, as rows from the top of the read-back image.
const uint8_t* PixelOf(const Camera& cam, const Image& img, Vec3 world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return img.at(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
}

TEST_F(GlScreenshotTest, PlusXIsOnTheRightAndPlusYAtTheTop) {
    Camera* cam = MakeCamera(Color::Black());
    Place("box", {3, 0, 0}, {1, 0, 0, 1});     // red on the right
    Place("box", {-3, 0, 0}, {0, 0, 1, 1});    // blue on the left
    Place("box", {0, 2.5f, 0}, {0, 1, 0, 1});  // green at the top
    const Image img = Frame();
    EXPECT_GT(cam->WorldToScreenPoint({3, 0, 0}).x, img.width / 2);
    EXPECT_GT(cam->WorldToScreenPoint({0, 2.5f, 0}).y, img.height / 2);
    // Read from the right half, the left half and the upper half of the picture.
    EXPECT_TRUE(Near(Px(img, 0.65f, 0.5f), 255, 0, 0)) << "red box on the right";
    EXPECT_TRUE(Near(Px(img, 0.35f, 0.5f), 0, 0, 255)) << "blue box on the left";
    EXPECT_TRUE(Near(Px(img, 0.5f, 0.28f), 0, 255, 0)) << "green box at the top";
    EXPECT_TRUE(Near(PixelOf(*cam, img, {3, 0, 0}), 255, 0, 0)) << "where the camera's own mapping puts it";
    EXPECT_TRUE(Near(Px(img, 0.5f, 0.5f), 0, 0, 0)) << "nothing in the middle";
}

TEST_F(GlScreenshotTest, FrontFacesSurviveCullingFromEverySide) {
    // One box seen from six directions: each view must show its colour, not the background.
    const Vec3 eulers[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {-90, 0, 0}};
    auto* cam = MakeCamera(Color::Black());
    Place("box", {0, 0, 0}, {1, 1, 0, 1});
    for (const Vec3& e : eulers) {
        SCOPED_TRACE(testing::Message() << "camera euler " << e.x << "," << e.y << "," << e.z);
        const Quat q = EulerToQuat(e);
        cam->transform()->SetPositionAndRotation(-(q * Vec3(0, 0, 1)) * 6.0f, q);
        const Image img = Frame();
        EXPECT_TRUE(Near(Px(img, 0.5f, 0.5f), 255, 255, 0));
    }
}

TEST_F(GlScreenshotTest, LitFacesAreShadedDifferently) {
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    auto* cam = MakeCamera(Color::Black());
    cam->transform()->SetPositionAndRotation({4, 4, -6}, LookRotation(Vec3(-4, -4, 6)));
    Place("box", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, /*lit=*/true)->size = Vec3(2);
    const Image img = Frame();
    // Find the distinct greys of the visible faces in a row through the middle.
    std::set<int> shades;
    for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = img.at(x, img.height / 2);
        if (p[0] > 10) shades.insert(p[0] / 8);
    }
    EXPECT_GE(shades.size(), 2u) << "two faces of a flat-shaded box differ in brightness";
}

TEST_F(GlScreenshotTest, SkyIsBlueAboveAndGroundBelowTheHorizon) {
    auto* cam = MakeCamera(Color::Black());
    cam->clearFlags = Camera::ClearFlags::Skybox;
    const Image img = Frame();
    const uint8_t* top = Px(img, 0.5f, 0.02f);
    EXPECT_GT(top[2], top[0] + 40) << "blue sky at the top";
    const uint8_t* bottom = Px(img, 0.5f, 0.98f);
    EXPECT_GT(bottom[1], bottom[0]) << "greenish ground colour at the bottom";
}

TEST_F(GlScreenshotTest, SkyCoversEveryPixelInEveryDirection) {
    // A sky camera clears no colour: last frame's magenta must not survive anywhere, looking
    // up, level or straight down.
    auto* cam = MakeCamera(Color(1, 0, 1, 1));
    for (float pitch : {-90.0f, -45.0f, 0.0f, 45.0f, 89.0f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        cam->transform()->setEulerAngles({pitch, 30, 0});
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        Frame();
        cam->clearFlags = Camera::ClearFlags::Skybox;
        const Image img = Frame();
        int magenta = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.at(x, y);
                magenta += p[0] > 200 && p[1] < 60 && p[2] > 200;
            }
        EXPECT_EQ(magenta, 0);
    }
    // Straight down is the plain ground colour.
    cam->transform()->setEulerAngles({90, 0, 0});
    const Image down = Frame();
    const Color g = RenderSettings::sky().ground;
    EXPECT_TRUE(Near(Px(down, 0.5f, 0.5f), int(g.r * 255 + 0.5f), int(g.g * 255 + 0.5f), int(g.b * 255 + 0.5f), 2));
}

TEST_F(GlScreenshotTest, RenderToTextureReadsBackTheCamerasView) {
    MakeCamera(Color::Black());  // the screen camera, ignored here
    auto* go = GameObject::Create("IconCam");
    go->transform()->setPosition({0, 0, -4});
    auto* iconCam = go->AddComponent<Camera>();
    iconCam->clearFlags = Camera::ClearFlags::SolidColor;
    iconCam->backgroundColor = Color(0, 1, 0, 1);
    Place("sphere", {0, 0, 0}, {1, 0, 0, 1});
    TexturePtr icon = Renderer::RenderToTexture(*iconCam, 64, 48, "icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->height(), 48);
    EXPECT_TRUE(Near(icon->image().at(32, 24), 255, 0, 0)) << "the sphere in the middle";
    EXPECT_TRUE(Near(icon->image().at(1, 1), 0, 255, 0)) << "the background in the corner";
}

TEST_F(GlScreenshotTest, MissingModelShowsMagenta) {
    MakeCamera(Color::Black());
    Place("models/not_there.gltf", {0, 0, 0}, {1, 1, 1, 1});
    const Image img = Frame();
    EXPECT_TRUE(Near(Px(img, 0.5f, 0.5f), 255, 0, 255));
}

TEST_F(GlScreenshotTest, ManyCopiesDrawInOneBatch) {
    Camera* cam = MakeCamera(Color::Black());
    std::vector<Vec3> places;
    for (int i = 0; i < 9; ++i) {
        places.push_back({float(i % 3) * 2 - 2, float(i / 3) * 2 - 2, 0});
        Place("box", places.back(), {1, 1, 1, 1})->size = Vec3(0.8f);
    }
    const Image img = Frame();
    EXPECT_EQ(Renderer::lastFrameStats().drawCalls, 1);
    EXPECT_EQ(Renderer::lastFrameStats().instances, 9);
    for (const Vec3& p : places) EXPECT_TRUE(Near(PixelOf(*cam, img, p), 255, 255, 255)) << "copy at " << p.x << "," << p.y;
}

TEST_F(GlScreenshotTest, FlatFacesKeepTheirColoursAndSmoothOnesBlend) {
    // Flat meshes are drawn welded with one colour per face; a mesh whose corners differ is
    // drawn as authored and blends. Camera at z = -10 looking along +z.
    Camera* cam = MakeCamera(Color::Black());
    const Vec3 back{0, 0, -1};  // towards the camera
    const Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    auto square = std::make_shared<Mesh>("two-colour square");
    // Clockwise seen from the camera; the two halves meet on the diagonal.
    square->SetGeometry({{{-3, -1, 0}, back, red}, {{-3, 1, 0}, back, red}, {{-1, 1, 0}, back, red},
                         {{-3, -1, 0}, back, green}, {{-1, 1, 0}, back, green}, {{-1, -1, 0}, back, green}},
                        {0, 1, 2, 3, 4, 5});
    auto gradient = std::make_shared<Mesh>("gradient");
    gradient->SetGeometry({{{1, -1, 0}, back, red}, {{2, 1, 0}, back, green}, {{3, -1, 0}, back, blue}}, {0, 1, 2});
    for (const MeshPtr& m : {square, gradient}) {
        auto* g = GameObject::Create(m->name());
        auto* r = g->AddComponent<MeshRenderer>();
        r->lit = false;
        r->fog = false;
        r->setMesh(m);
    }
    const Image img = Frame();
    EXPECT_TRUE(Near(PixelOf(*cam, img, {-2.6f, 0.6f, 0}), 255, 0, 0, 2)) << "upper-left half red";
    EXPECT_TRUE(Near(PixelOf(*cam, img, {-1.4f, -0.6f, 0}), 0, 255, 0, 2)) << "lower-right half green";
    const uint8_t* mid = PixelOf(*cam, img, {2, -0.33f, 0});
    EXPECT_GT(mid[0], 40) << "red, green and blue blend in the gradient";
    EXPECT_GT(mid[1], 40);
    EXPECT_GT(mid[2], 40);
}

}  // namespace
}  // namespace kr
