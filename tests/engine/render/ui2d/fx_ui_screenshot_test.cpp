// Draws sprites in every mode, outlined text, particles, a trail, skid marks and a blob
// shadow through the real GLES3 path and checks the picture. Needs a display (run under
// xvfb-run); skipped without one. The picture is written to $KR_SCREENSHOT_DIR (or /tmp)
// as render_fx_preview.png for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/fx/blob_shadow.h"
#include "engine/render/fx/particle_system.h"
#include "engine/render/fx/skid_marks.h"
#include "engine/render/fx/trail_renderer.h"
#include "engine/render/gl/gles3_backend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/ui2d/gles3_backend.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/render/window.h"
#include "engine/render/fx/fx_pass.h"

namespace kr {
namespace {

// A white rounded rectangle with a darker rim: a typical sliced panel.
Image PanelImage() {
    const int n = 48, radius = 12;
    Image img = Image::Filled(n, n, 255, 255, 255, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float cx = std::clamp(float(x) + 0.5f, float(radius), float(n - radius));
            const float cy = std::clamp(float(y) + 0.5f, float(radius), float(n - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float a = std::clamp(radius - d, 0.0f, 1.0f);
            uint8_t* p = img.at(x, y);
            const bool rim = d > radius - 4;
            p[0] = p[1] = p[2] = rim ? 150 : 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    return img;
}

Image DiscImage(int n) {
    Image img = Image::Filled(n, n, 255, 255, 255, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            img.at(x, y)[3] = static_cast<uint8_t>(std::clamp(n / 2.0f - d, 0.0f, 1.0f) * 255);
        }
    }
    return img;
}

class Overlay : public RenderPass {
public:
    SpriteAtlasPtr atlas;
    void DrawOverlay(int w, int h, bool gpu) override {
        using namespace ui2d;
        Ui2D& ui = Ui2D::Main();
        ui.Begin(w, h, gpu);
        const Sprite* panel = atlas->Get("panel").get();
        const Sprite* disc = atlas->Get("disc").get();
        ui.DrawSprite({.sprite = panel, .rect = {20, 20, 300, 120}, .color = Color(0.2f, 0.45f, 0.95f, 0.95f),
                       .type = ImageType::Sliced});
        ui.DrawText({.text = "KICKRIDER", .rect = {20, 20, 300, 120}, .size = 44, .color = Color::White(),
                     .alignH = TextAlignH::Center, .alignV = TextAlignV::Middle, .effect = TextEffect::Outline,
                     .effectColor = Color(0.05f, 0.05f, 0.2f, 1), .effectDistance = {3, 3}});
        // Radial cooldown: a quarter from six o'clock, clockwise.
        ui.DrawSprite({.sprite = disc, .rect = {340, 20, 120, 120}, .color = Color(0.1f, 0.1f, 0.1f, 0.6f)});
        ui.DrawSprite({.sprite = disc, .rect = {340, 20, 120, 120}, .color = Color(0.2f, 0.95f, 0.3f, 1),
                       .type = ImageType::Filled, .fillMethod = FillMethod::Radial360,
                       .fillOrigin = FillOrigin::Bottom, .fillAmount = 0.25f});
        // Horizontal bar at 60 %.
        ui.DrawSprite({.sprite = panel, .rect = {480, 50, 300, 40}, .color = Color(0.1f, 0.1f, 0.1f, 0.8f),
                       .type = ImageType::Sliced});
        ui.DrawSprite({.sprite = nullptr, .rect = {486, 56, 288, 28}, .color = Color(1, 0.8f, 0.1f, 1),
                       .type = ImageType::Filled, .fillMethod = FillMethod::Horizontal,
                       .fillOrigin = FillOrigin::Left, .fillAmount = 0.6f});
        ui.DrawText({.text = "LAP 2/3\n1st", .rect = {0, 0, float(w) - 20, 140}, .size = 30,
                     .alignH = TextAlignH::Right, .alignV = TextAlignV::Bottom, .effect = TextEffect::Shadow,
                     .effectColor = Color(0, 0, 0, 0.7f), .effectDistance = {2, 3}});
        // Small body text, wrapped to its box, on a dark toast.
        ui.DrawSprite({.sprite = panel, .rect = {20, float(h) - 110, 330, 90}, .color = Color(0, 0, 0, 0.6f),
                       .type = ImageType::Sliced});
        const Font& font = *Font::Default();
        ui.DrawText({.text = font.Wrap("Not enough Powers! Watch a video to get more.", 18, 300),
                     .rect = {35, float(h) - 100, 300, 50}, .size = 18});
        ui.DrawText({.text = "v0.1 \xE2\x80\xA2 12 px caption", .rect = {35, float(h) - 45, 300, 20}, .size = 12,
                     .color = Color(0.8f, 0.9f, 1, 1)});
        // Clipped: only the left half of this panel may show.
        ui.PushClip({800, 20, 60, 60});
        ui.DrawSprite({.sprite = panel, .rect = {800, 20, 120, 60}, .color = Color(0.95f, 0.2f, 0.2f, 1),
                       .type = ImageType::Sliced});
        ui.PopClip();
        ui.End();
    }
};

Color PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// One window for every test here: textures uploaded once stay valid in its one context.
class FxUiScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowConfig config;
        config.title = "effects preview";
        config.width = 960;
        config.height = 540;
        config.resizable = false;
        config.vsync = false;
        sWindow = Window::Open(config, sError);
    }
    static void TearDownTestSuite() {
        ui2d::Gles3Backend::Shared().Release();
        FxPass::Instance().ReleaseGl();
        Renderer::SetBackend(nullptr);
        sWindow.reset();
    }
    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << "no display for a GL window: " << sError;
        auto backend = MakeGles3Backend();
        ASSERT_TRUE(backend);
        Engine::Init({});
        Renderer::SetBackend(std::move(backend));
        Renderer::AttachToEngine();
        Screen::SetSize(sWindow->drawableWidth(), sWindow->drawableHeight());
    }
    void TearDown() override {
        if (!sWindow) return;
        Engine::Shutdown();
    }
    // Reads the frame back and writes it where a person can look at it.
    static Image Capture(const std::string& name) {
        Image shot;
        EXPECT_TRUE(Renderer::ReadScreen(shot));
        const char* dir = std::getenv("KR_SCREENSHOT_DIR");
        EXPECT_TRUE(WritePng(std::string(dir ? dir : "/tmp") + "/" + name, shot));
        return shot;
    }
    static void Run(int frames, float dt, const std::function<void(int)>& beforeFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame) beforeFrame(i);
            Engine::Frame(dt);
            sWindow->Swap();
        }
    }
    static std::unique_ptr<Window> sWindow;
    static std::string sError;
};
std::unique_ptr<Window> FxUiScreenshot::sWindow;
std::string FxUiScreenshot::sError;

TEST_F(FxUiScreenshot, DrawsSpritesTextAndEffects) {
    const int W = Screen::width(), H = Screen::height();

    SpriteAtlasBuilder builder("Preview");
    builder.Add("panel", PanelImage(), SpriteBorder{16, 16, 16, 16});
    builder.Add("disc", DiscImage(64));
    Overlay overlay;
    overlay.atlas = builder.Build();
    RenderPasses::Add(&overlay);

    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->setPosition({0, 3.2f, -7});
    camGo->transform()->LookAt(Vec3(0, 0.6f, 4));
    auto* camera = camGo->AddComponent<Camera>();

    GameObject* ground = GameObject::Create("Road");
    auto* road = ground->AddComponent<MeshRenderer>();
    road->meshName = "plane";
    road->size = {14, 1, 60};
    road->color = Color(0.42f, 0.44f, 0.48f, 1);
    auto* skids = ground->AddComponent<SkidMarks>();

    GameObject* racer = GameObject::Create("Racer");
    racer->transform()->setPosition({0.8f, 0.4f, 3});
    auto* body = racer->AddComponent<MeshRenderer>();
    body->meshName = "box";
    body->size = {0.6f, 0.8f, 1.8f};
    body->color = Color(0.9f, 0.25f, 0.2f, 1);
    auto* shadow = racer->AddComponent<BlobShadow>();
    shadow->size = 1.6f;
    shadow->length = 2.6f;

    const auto effect = [](const char* preset, Vec3 pos) {
        GameObject* go = GameObject::Create(preset);
        go->transform()->setPosition(pos);
        auto* ps = go->AddComponent<ParticleSystem>();
        EXPECT_TRUE(ps->ApplyPreset(preset));
        ps->Play();
        return ps;
    };
    effect("explosion", {-2.6f, 1.2f, 5});
    effect("sparks", {2.4f, 0.2f, 2});
    effect("flame", {0.8f, 0.5f, 2.0f});
    effect("smoke", {-1.0f, 0.1f, 1.5f});
    effect("confetti", {-3.5f, 0.5f, 9});

    GameObject* blade = GameObject::Create("Blade");
    auto* trail = blade->AddComponent<TrailRenderer>();
    trail->settings().time = 0.5f;
    trail->settings().startWidth = 0.5f;
    trail->settings().startColor = Color(0.6f, 0.9f, 1.0f, 0.9f);

    // Two wavy tyre marks behind the racer.
    for (float side : {-0.25f, 0.25f}) {
        int last = -1;
        for (int i = 0; i < 40; ++i) {
            const float z = 3.0f - i * 0.25f;
            last = skids->AddSkidMark({0.8f + side + 0.5f * std::sin(i * 0.25f), 0, z}, kVec3Up,
                                      std::min(1.0f, i / 10.0f), last);
        }
    }

    Run(12, 1.0f / 30, [&](int frame) {
        const float a = frame * 0.22f;
        blade->transform()->setPosition({1.5f + 1.6f * std::cos(a), 1.4f + 0.4f * std::sin(a), 5 + 1.6f * std::sin(a)});
    });
    const Image shot = Capture("render_fx_preview.png");
    ASSERT_EQ(shot.width, W);

    // The sliced panel's middle is its blue tint (under the text's gaps).
    const Color panel = PixelAt(shot, 30, 70);
    EXPECT_GT(panel.b, 0.7f);
    EXPECT_LT(panel.r, 0.4f);
    // The radial fill covers the bottom-left quarter of its disc and not the top-right.
    const Color filled = PixelAt(shot, 370, 110);
    const Color empty = PixelAt(shot, 430, 50);
    EXPECT_GT(filled.g, 0.8f);
    EXPECT_LT(filled.r, 0.4f);
    EXPECT_LT(empty.g, 0.5f);
    // The bar is yellow up to 60 % and dark after.
    EXPECT_GT(PixelAt(shot, 486 + 100, 70).r, 0.9f);
    EXPECT_LT(PixelAt(shot, 486 + 260, 70).r, 0.3f);
    // The clip rectangle cut the red panel at x = 860.
    EXPECT_GT(PixelAt(shot, 840, 50).r, 0.8f);
    EXPECT_LT(PixelAt(shot, 880, 50).r - PixelAt(shot, 880, 50).b, 0.5f);
    // Outlined title: both white face and dark outline pixels inside the panel.
    int white = 0, dark = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 40; x < 300; ++x) {
            const Color c = PixelAt(shot, x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            if (c.r < 0.15f && c.g < 0.15f && c.b < 0.3f) ++dark;
        }
    }
    EXPECT_GT(white, 400);
    EXPECT_GT(dark, 400);
    // Fire: the explosion and the flame leave hot pixels in the 3D view.
    int hot = 0;
    for (int y = H / 3; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Color c = PixelAt(shot, x, y);
            if (c.r > 0.9f && c.g > 0.45f && c.b < 0.5f) ++hot;
        }
    }
    EXPECT_GT(hot, 500);
    // The blob shadow darkens the road beside the racer; skid marks are darker still.
    const auto screenPixel = [&](Vec3 world) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return PixelAt(shot, static_cast<int>(p.x), H - 1 - static_cast<int>(p.y));
    };
    const Color bare = screenPixel({4.0f, 0, 3.2f});
    const Color shaded = screenPixel({0.8f + 0.5f, 0, 3.2f});
    const Color skid = screenPixel({0.8f - 0.25f + 0.5f * std::sin(20 * 0.25f), 0, 3.0f - 20 * 0.25f});
    EXPECT_LT(shaded.g, bare.g - 0.15f);
    EXPECT_LT(skid.g, bare.g - 0.3f);

    RenderPasses::Remove(&overlay);
}

// Every preset side by side over a dark road, mid-effect, for the eye; checks each one
// left coloured pixels where it stands.
TEST_F(FxUiScreenshot, PresetSheet) {
    const int W = Screen::width(), H = Screen::height();
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->setPosition({0, 2.5f, -9});
    camGo->transform()->LookAt(Vec3(0, 1.2f, 0));
    auto* camera = camGo->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0.08f, 0.09f, 0.12f, 1);

    GameObject* ground = GameObject::Create("Ground");
    auto* road = ground->AddComponent<MeshRenderer>();
    road->meshName = "plane";
    road->size = {30, 1, 30};
    road->color = Color(0.22f, 0.23f, 0.26f, 1);

    const char* presets[] = {"flame", "smoke", "sparks", "explosion", "confetti", "wind_streaks"};
    std::vector<Vec3> spots;
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{-6.25f + 2.5f * i, i == 5 ? 1.5f : 0.3f, 0};
        GameObject* go = GameObject::Create(presets[i]);
        go->transform()->setPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ASSERT_TRUE(ps->ApplyPreset(presets[i]));
        if (i == 5) {
            // Speed lines run past the camera; seen from the side here, so turned across.
            go->transform()->setEulerAngles({0, 90, 0});
            ps->settings().shapeBox = {1.5f, 2.0f, 0.5f};
        }
        ps->Play();
        spots.push_back(at + Vec3(0, 0.6f, 0));
    }
    Run(14, 1.0f / 30);
    const Image shot = Capture("render_fx_presets.png");
    ASSERT_EQ(shot.width, W);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(presets[i]);
        const Vec3 sp = camera->WorldToScreenPoint(spots[i]);
        const int cx = static_cast<int>(sp.x), cy = H - 1 - static_cast<int>(sp.y);
        // Something brighter than the road and sky within the preset's column.
        int lit = 0;
        for (int y = std::max(0, cy - 120); y < std::min(H, cy + 60); ++y) {
            for (int x = std::max(0, cx - 70); x < std::min(W, cx + 70); ++x) {
                const Color c = PixelAt(shot, x, y);
                if (c.r + c.g + c.b > 1.0f) ++lit;
            }
        }
        EXPECT_GT(lit, 30);
    }
}

}  // namespace
}  // namespace kr
