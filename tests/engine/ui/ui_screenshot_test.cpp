// The toolkit in a real window: pixels through the GLES3 2D pass (layout scaled to the
// window, fills, the translucent panel's blurred capture of the 3D view) and typing through
// SDL's text events. Runs under xvfb-run; skipped when no window can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gles3_backend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "tests/engine/render/gl_window_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/translucent_image.h"
#include "engine/ui/ui_system.h"

namespace kr::ui {
namespace {

class UiScreenshotTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (!ready()) return;
        GameObject* cam = GameObject::Create("Cam");
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 1, 1);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        canvas = root->AddComponent<RectTransform>()->transform();
    }
    static Image* Box(Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c) {
        GameObject* g = GameObject::Create("img", parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        auto* img = g->AddComponent<Image>();
        img->color = c;
        return img;
    }
    static kr::Image Frame() {
        Engine::Frame(1.0f / 60.0f);  // layout, captures and the overlay pass
        kr::Image img;
        EXPECT_TRUE(Renderer::ReadScreen(img));
        return img;
    }
    // Pixel at (x, y) from the top-left, as 0..255 channels.
    static const uint8_t* Px(const kr::Image& img, int x, int y) { return img.at(x, y); }

    Camera* camera = nullptr;
    Transform* canvas = nullptr;
};

TEST_F(UiScreenshotTest, WidgetsLandWhereTheirAnchorsPinThemAtTheWindowsScale) {
    // 200 x 120 layout units in the top-left corner: 50 x 30 pixels here.
    Box(canvas, {0, 1}, {0, 0}, {200, 120}, Color(1, 0, 0, 1));
    Box(canvas, {1, 0}, {0, 0}, {200, 120}, Color(0, 1, 0, 1));
    const kr::Image img = Frame();
    ASSERT_EQ(img.width, W);
    const uint8_t* inRed = Px(img, 25, 15);
    EXPECT_GT(inRed[0], 240);
    EXPECT_LT(inRed[2], 15);
    const uint8_t* pastRed = Px(img, 55, 15);
    EXPECT_GT(pastRed[2], 240);  // background again
    const uint8_t* inGreen = Px(img, W - 25, H - 15);
    EXPECT_GT(inGreen[1], 240);
    EXPECT_LT(inGreen[0], 15);
    const uint8_t* aboveGreen = Px(img, W - 25, H - 35);
    EXPECT_GT(aboveGreen[2], 240);
}

TEST_F(UiScreenshotTest, AHorizontalFillCoversItsShareFromTheLeft) {
    Image* bar = Box(canvas, {0.5f, 0.5f}, {0, 0}, {800, 200}, Color(1, 1, 1, 1));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = FillOrigin::Left;
    bar->fillAmount = 0.25f;
    const kr::Image img = Frame();
    // The bar spans x 60..260 on screen; a quarter of it is 60..110.
    EXPECT_GT(Px(img, 80, 90)[0], 240);
    EXPECT_LT(Px(img, 140, 90)[0], 15);
}

TEST_F(UiScreenshotTest, TranslucentPanelBlursTheViewBehindIt) {
    // A red wall over the left half of the view, blue sky on the right.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({-50, 0, 10});
    auto* r = wall->AddComponent<MeshRenderer>();
    r->meshName = "box";
    r->size = {100, 100, 1};
    r->color = Color(1, 0, 0, 1);
    r->lit = false;
    r->fog = false;
    kr::Image bare = Frame();
    // Find the edge on the middle row.
    int edge = -1;
    for (int x = 1; x < W && edge < 0; ++x)
        if (Px(bare, x - 1, 90)[0] > 200 && Px(bare, x, 90)[0] < 60) edge = x;
    ASSERT_GT(edge, 40);
    ASSERT_LT(edge, W - 40);

    GameObject* panel = GameObject::Create("panelBlur", canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    auto* blur = panel->AddComponent<TranslucentImage>();
    blur->dimColor = Color(0, 0, 0, 0.25f);
    blur->downsample = 2;
    blur->blurRadius = 4;
    const kr::Image shot = Frame();
    ASSERT_NE(blur->blurredTexture(), nullptr);
    // Far from the edge: the wall's red, dimmed by a quarter.
    const uint8_t* far = Px(shot, edge / 3, 90);
    EXPECT_NEAR(far[0], 191, 20);
    EXPECT_LT(far[2], 30);
    // At the edge the two sides run into each other.
    const uint8_t* at = Px(shot, edge, 90);
    EXPECT_GT(at[0], 40);
    EXPECT_GT(at[2], 40);
}

// Typing goes through SDL's text events, which need the video subsystem the window brings.
TEST_F(UiScreenshotTest, SdlTextEventsReachTheFocusedField) {
    GameObject* g = GameObject::Create("inputName", canvas);
    g->AddComponent<RectTransform>();
    g->AddComponent<Image>();
    GameObject* label = GameObject::Create("Text", g->transform());
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    auto* field = g->AddComponent<InputField>();
    field->textComponent = text;
    std::vector<std::string> ended;
    field->AddOnEndEdit([&](const std::string& t) { ended.push_back(t); });
    Frame();
    EventSystem::SetSelected(g);
    ASSERT_TRUE(field->isFocused());

    const auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Gox");
    push(typed);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    Frame();
    EXPECT_EQ(field->text(), "Go");
    EXPECT_EQ(text->text, "Go");

    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    while (SDL_PollEvent(&e)) {}
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Go"}));
}

}  // namespace
}  // namespace kr::ui
