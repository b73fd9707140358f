// "UIToolkitCheck": a scene that shows every widget of the toolkit over a small 3D view, for
// looking at the toolkit in a real window:
//   kickrider --scene UIToolkitCheck --screenshot /tmp/ui.png --frames 5
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/text.h"
#include "engine/ui/translucent_image.h"
#include "engine/ui/ui_motion.h"

namespace kr::ui {
namespace {

// RegisterCheckAtlas registers under this name and Ref builds sprite references from it, so both
// must keep using the same constant.
constexpr const char* kAtlas = "Atlas/UIToolkitCheck";

// A rounded rectangle with a soft rim, sliced by its 12-pixel corners.
kr::Image RoundedPanel(int size, int radius, Color fill, Color rim) {
    kr::Image img = kr::Image::Filled(size, size, 0, 0, 0, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Clamping the pixel centre to the inner square gives the nearest corner centre, or
            // the pixel's own coordinate along a straight edge. With size 48 and radius 14, pixel
            // (0, 0) measures from (14, 14): d is about 19.1, outside the curve. Pixel (24, 0)
            // measures from (24.5, 14): d is 13.5, on the edge.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, float(radius), float(size - radius));
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, float(radius), float(size - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over the last pixel of the radius, which smooths the
            // edge: d 13.5 with radius 14 gives 0.5, so an opaque colour is stored with alpha 127.
            const float inside = std::clamp(radius - d, 0.0f, 1.0f);
            // The rim is the outer 2.5 pixels. With radius 14 it starts beyond d 11.5, so along a
            // straight edge rows 0 and 1 are rim and row 2 is already fill.
            const Color c = d > radius - 2.5f ? rim : fill;
            uint8_t* p = img.at(x, y);
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * inside * 255);
        }
    return img;
}

// Draws a gold disc with a darker rim. Distance is normalised so that 1 is the edge, which keeps
// the rim at the same proportion for any size.
kr::Image Coin(int size) {
    kr::Image img = kr::Image::Filled(size, size, 0, 0, 0, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            uint8_t* p = img.at(x, y);
            const bool rim = d > 0.78f;
            p[0] = 250;
            p[1] = rim ? 160 : 205;
            p[2] = rim ? 20 : 50;
            // (1 - d) * r turns the distance to the edge back into pixels, and alpha ramps up over
            // 1.5 of them. For size 64, pixel (63, 32) is about 0.5 pixels inside the edge and
            // gets alpha 84.
            p[3] = static_cast<uint8_t>(255 * std::clamp((1.0f - d) * r / 1.5f, 0.0f, 1.0f));
        }
    return img;
}

void RegisterCheckAtlas() {
    // Loading the scene again finds the atlas and skips drawing and registering it a second time.
    if (SpriteLibrary::FindAtlasRegistered(kAtlas)) return;
    SpriteAtlasBuilder b(kAtlas);
    // The slice borders are wider than the corner radius (16 against 14 here, 20 against 18 for
    // the button), so the whole curve stays in the unstretched corners. The panel keeps a 16-pixel
    // middle to stretch, the button 8.
    b.Add("panel", RoundedPanel(48, 14, Color(1, 1, 1, 1), Color(0.85f, 0.88f, 0.95f, 1)), {16, 16, 16, 16});
    b.Add("button", RoundedPanel(48, 18, Color(1, 1, 1, 1), Color(0.8f, 0.8f, 0.8f, 1)), {20, 20, 20, 20});
    b.Add("coin", Coin(64));
    // A radius of half the size collapses the clamp range to one point, so this rounded rectangle
    // is a full circle. Sliced, it makes bars with round ends; its borders leave a 2-pixel middle.
    b.Add("dot", RoundedPanel(32, 16, Color(1, 1, 1, 1), Color(0.9f, 0.9f, 0.9f, 1)), {15, 15, 15, 15});
    SpriteLibrary::RegisterAtlas(kAtlas, b.Build());
}

// Builds the "atlas:sprite" form, for example "Atlas/UIToolkitCheck:coin".
std::string Ref(const char* sprite) { return std::string(kAtlas) + ":" + sprite; }

// Creates a child placed by one anchor point. Anchor and pivot are fractions with y up, so anchor
// and pivot (0, 1) with position (20, -20) puts the widget's top-left corner 20 units in from the
// parent's left and top edges.
RectTransform* Widget(const char* name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(RectTransform* rt, const char* sprite, Color c, ImageType type = ImageType::Simple) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    // A null sprite leaves the image without a reference; the progress bar's fill uses this.
    if (sprite) img->SetSpriteRef(Ref(sprite));
    img->color = c;
    img->type = type;
    return img;
}

Text* AddText(RectTransform* rt, const std::string& s, float size, TextAlignH h = TextAlignH::Center) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignH = h;
    t->alignV = TextAlignV::Middle;
    return t;
}

// Returns its argument so a stretched child can be passed straight to AddImage or AddText. Callers
// give Widget a zero size because the parent decides the real one.
RectTransform* Fill(RectTransform* rt) {
    rt->Stretch();
    return rt;
}

void BuildBackdrop() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 4, -10});
    cam->transform()->setEulerAngles({15, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto box = [](const char* name, Vec3 pos, Vec3 size, Color c) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->meshName = "box";
        r->size = size;
        r->color = c;
    };
    // With positions as box centres, the road's top is at y 0 and the grass's at -0.1. The gap
    // keeps the two surfaces from flickering through each other where they overlap; the truck and
    // the barrier stand on y 0.
    box("Road", {0, -0.5f, 20}, {12, 1, 80}, Color(0.3f, 0.32f, 0.36f, 1));
    box("Grass", {0, -0.6f, 20}, {120, 1, 120}, Color(0.35f, 0.7f, 0.3f, 1));
    box("Truck", {-3, 1.5f, 12}, {2.5f, 3, 6}, Color(0.9f, 0.3f, 0.2f, 1));
    box("Barrier", {3, 0.5f, 8}, {3, 1, 0.5f}, Color(1, 0.85f, 0.1f, 1));
    // Raised by 0.02, the pad's top is at 0.045, so it shows above the road.
    box("Pad", {1, 0.02f, 4}, {2, 0.05f, 3}, Color(0.2f, 0.8f, 1, 1));
}

void BuildCanvas() {
    // Comes first so that the sprite references set below name an atlas that is already
    // registered.
    RegisterCheckAtlas();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    // Widgets pinned to the screen edges take this transform as their parent, so their anchors are
    // fractions of the canvas rect.
    Transform* c = root->AddComponent<RectTransform>()->transform();

    // Title bar: coin counter pinned top-left.
    RectTransform* bar = Widget("partTitle", c, {0, 1}, {0, 1}, {20, -20}, {280, 64});
    AddImage(bar, "panel", Color(0.08f, 0.1f, 0.18f, 0.75f), ImageType::Sliced);
    AddImage(Widget("imgCoin", bar->transform(), {0, 0.5f}, {0, 0.5f}, {10, 0}, {48, 48}), "coin", Color::White());
    Text* coins = AddText(Widget("txtCoin", bar->transform(), {0, 0.5f}, {0, 0.5f}, {70, 0}, {200, 56}), "12,345", 36,
                          TextAlignH::Left);
    coins->effect = TextEffect::Outline;
    coins->effectColor = Color(0.3f, 0.12f, 0, 1);
    coins->SetFontName("bold");

    // Pause button pinned top-right.
    RectTransform* pause = Widget("btnPause", c, {1, 1}, {1, 1}, {-20, -20}, {72, 72});
    AddImage(pause, "button", Color(0.95f, 0.55f, 0.1f, 1), ImageType::Sliced);
    pause->gameObject()->AddComponent<Button>();
    // The label is a raycast target by default and covers the button, so it takes the hit; the
    // press reaches the Button by bubbling up to the parent.
    AddText(Fill(Widget("txtPause", pause->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})), "II", 36)->SetFontName("bold");

    // Settings panel in the middle over a blurred copy of the view.
    RectTransform* panel = Widget("panelSettings", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {620, 440});
    // The panel catches touches itself, so presses between its widgets do not fall through to what
    // is behind.
    panel->gameObject()->AddComponent<TranslucentImage>()->raycastTarget = true;
    AddImage(Fill(Widget("imgFrame", panel->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})), "panel",
             Color(1, 1, 1, 0.12f), ImageType::Sliced)
        ->raycastTarget = false;
    Text* title = AddText(Widget("txtTitle", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0, -18}, {560, 60}), "SETTINGS", 46);
    title->SetFontName("bold");
    title->color = Color(1, 0.85f, 0.2f, 1);
    title->effect = TextEffect::Outline;
    title->effectColor = Color(0.35f, 0.1f, 0, 1);
    title->effectDistance = {3, 3};

    // Music slider with fill and handle.
    AddText(Widget("txtMusic", panel->transform(), {0, 1}, {0, 0.5f}, {40, -120}, {140, 40}), "Music", 28, TextAlignH::Left)
        ->effect = TextEffect::Shadow;
    RectTransform* slider = Widget("sliderMusic", panel->transform(), {0, 1}, {0, 0.5f}, {190, -120}, {380, 24});
    AddImage(slider, "dot", Color(0.1f, 0.12f, 0.2f, 0.9f), ImageType::Sliced);
    RectTransform* fill = Widget("Fill", slider->transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    fill->anchorMin = {0, 0};
    // The fill spans anchors 0 to 0.7 with no extra size, so it is 266 of the slider's 380 units
    // wide.
    fill->anchorMax = {0.7f, 1};
    AddImage(fill, "dot", Color(0.25f, 0.8f, 0.35f, 1), ImageType::Sliced);
    // Anchored at the same 0.7, the handle centres on the end of the fill. At 40 units high it
    // stands out 8 above and below the 24-unit bar.
    RectTransform* handle = Widget("Handle", slider->transform(), {0.7f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    AddImage(handle, "dot", Color::White());
    auto* s = slider->gameObject()->AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    // Set after both rects are assigned, and equal to the anchors above, so the slider's value and
    // its picture agree. This call does not notify listeners, as no user changed the value.
    s->SetValueWithoutNotify(0.7f);

    // Name field.
    AddText(Widget("txtName", panel->transform(), {0, 1}, {0, 0.5f}, {40, -190}, {140, 40}), "Name", 28, TextAlignH::Left)
        ->effect = TextEffect::Shadow;
    RectTransform* input = Widget("inputName", panel->transform(), {0, 1}, {0, 0.5f}, {190, -190}, {380, 54});
    AddImage(input, "panel", Color(0.96f, 0.97f, 1, 1), ImageType::Sliced);
    Text* typed = AddText(Widget("Text", input->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 28, TextAlignH::Left);
    // Insets keep the typed text clear of the field's rounded ends.
    typed->transform()->gameObject()->GetComponent<RectTransform>()->Stretch(16, 16, 0, 0);
    typed->color = Color(0.12f, 0.12f, 0.16f, 1);
    auto* field = input->gameObject()->AddComponent<InputField>();
    // The field needs its text widget before SetText, so that there is somewhere to show the name.
    field->textComponent = typed;
    field->SetText("Rider_07");

    // Cool-down dial (radial fill) and a progress bar (horizontal fill).
    RectTransform* dial = Widget("imgCool", panel->transform(), {0, 0}, {0.5f, 0.5f}, {90, 95}, {96, 96});
    AddImage(dial, "dot", Color(0.1f, 0.12f, 0.2f, 0.8f));
    Image* sweep = AddImage(Fill(Widget("imgSweep", dial->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})), "dot",
                            Color(0.3f, 0.75f, 1, 1), ImageType::Filled);
    sweep->fillMethod = FillMethod::Radial360;
    sweep->fillOrigin = FillOrigin::Top;
    // 0.65 of a full turn is 234 degrees, starting from the top; the dark dial behind shows
    // through the rest.
    sweep->fillAmount = 0.65f;
    RectTransform* bar2 = Widget("imgProgress", panel->transform(), {0, 0}, {0, 0.5f}, {160, 130}, {410, 20});
    AddImage(bar2, "dot", Color(0.1f, 0.12f, 0.2f, 0.9f), ImageType::Sliced);
    Image* progress = AddImage(Fill(Widget("Fill", bar2->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})), nullptr,
                               Color(1, 0.45f, 0.2f, 1), ImageType::Filled);
    progress->fillMethod = FillMethod::Horizontal;
    // Fills 0.4 of the 410-unit bar, which is 164 units.
    progress->fillAmount = 0.4f;

    // Continue button with its press motion.
    RectTransform* go = Widget("btnContinue", panel->transform(), {0, 0}, {0, 0.5f}, {160, 65}, {410, 70});
    AddImage(go, "button", Color(0.2f, 0.65f, 1, 1), ImageType::Sliced);
    go->gameObject()->AddComponent<Button>();
    // The motion sits on the same object as the Button, so the image and the label below it belong
    // to the subtree being moved.
    go->gameObject()->AddComponent<UIPressMotion>();
    Text* label = AddText(Fill(Widget("txtContinue", go->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})), "CONTINUE", 34);
    label->SetFontName("bold");
    label->effect = TextEffect::Outline;
    label->effectColor = Color(0.05f, 0.2f, 0.45f, 1);

    // A readable hint over the bare 3D view.
    Text* hint = AddText(Widget("txtHint", c, {0.5f, 0}, {0.5f, 0}, {0, 16}, {900, 40}), "Drag to steer - hold to speed up", 28);
    hint->effect = TextEffect::Outline;
}

// The initialiser runs during static initialisation, so the scene is known by name without a call
// from elsewhere. It only stores the builder; objects are created when the scene is loaded. The
// bool exists just to run the lambda.
[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("UIToolkitCheck", [](Scene&) {
        BuildBackdrop();
        BuildCanvas();
    });
    return true;
}();

}  // namespace
}  // namespace kr::ui
