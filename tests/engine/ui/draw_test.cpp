/*
 * Checks what the UI hands to the 2D renderer by drawing into a null backend, which keeps the last
 * frame as a list of records plus geometry. Each test builds a few widgets under the fixture's
 * canvas, draws once or more, and compares record order, rects, colours and fill with
 * hand-computed values. Widgets are placed with y counted up from the bottom, while records count
 * y down from the top. One test goes through the renderer's own frame instead of the local drawing
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// Owns a private drawing context and backend, so record counts are not affected by the shared main
// one.
class Draw : public UiTest {
protected:
    // Returns a reference to the backend's last frame, not a copy: a later draw changes what an
    // earlier result shows. The size is fixed at 1280 x 720, so tests at another resolution call
    // Draw themselves.
    const ui2d::Frame& DrawFrame() {
        ui.SetBackend(&backend);
        UiSystem::Get().Draw(ui, 1280, 720, false);
        return backend.last;
    }
    ui2d::Ui2D ui;
    ui2d::NullBackend backend;
};

TEST_F(Draw, FilledImagesPassTheirFillToTheDraw) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
    };
    const Case cases[] = {{FillMethod::Horizontal, FillOrigin::Left, 0.25f},
                          {FillMethod::Vertical, FillOrigin::Bottom, 0.6f},
                          {FillMethod::Radial360, FillOrigin::Top, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.method));
        GameObject* g = Box("bar", canvasObject->transform(), 100, 100, 400, 40);
        auto* image = g->GetComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const ui2d::Frame& f = DrawFrame();
        ASSERT_EQ(f.records.size(), 1u);
        EXPECT_EQ(f.records[0].type, ImageType::Filled);
        EXPECT_FLOAT_EQ(f.records[0].fillAmount, c.amount);
        // The geometry covers that share of the rect (horizontal and vertical fills).
        if (c.method != FillMethod::Radial360) {
            // The box is 400 x 40 = 16000 square pixels, so 0.25 should cover about 4000 and 0.6
            // about 9600.
            EXPECT_NEAR(ui2d::GeometryArea(f.geometry), 400 * 40 * c.amount, 1.0f);
        }
        // Destroyed at once, since a bar left over from this case would add a second record to the
        // next one.
        Object::DestroyImmediate(g);
    }
}

TEST_F(Draw, RectsFlipToTheTopLeftPassInHierarchyOrder) {
    GameObject* back = Box("back", canvasObject->transform(), 0, 620, 300, 100);
    GameObject* icon = Box("icon", back->transform(), 10, 10, 50, 50);
    GameObject* front = Box("front", canvasObject->transform(), 0, 0, 100, 100);
    back->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    icon->GetComponent<Image>()->color = Color(0, 1, 0, 1);
    front->GetComponent<Image>()->color = Color(0, 0, 1, 1);
    const ui2d::Frame& f = DrawFrame();
    ASSERT_EQ(f.records.size(), 3u);
    EXPECT_EQ(f.records[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(f.records[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(f.records[2].color, Color(0, 0, 1, 1));
    // (0, 620) bottom-left with height 100 is the top strip: y = 0 from the top.
    EXPECT_EQ(f.records[0].rect, (ui2d::Rect{0, 0, 300, 100}));
    // Bottom-left y = 0 with height 100 becomes 720 - 0 - 100 = 620 from the top.
    EXPECT_EQ(f.records[2].rect, (ui2d::Rect{0, 620, 100, 100}));
}

TEST_F(Draw, TheRenderersOverlayStageDrawsTheCanvasesAfterTheScene) {
    Box("imgBadge", canvasObject->transform(), 10, 10, 64, 64)->GetComponent<Image>()->color = Color(0, 1, 0, 1);
    // The main backend is shared by the whole process and may already have rendered frames, so
    // only the difference is checked.
    const int before = ui2d::Ui2D::Main().nullBackend().framesRendered;
    Renderer::RenderFrame();
    const ui2d::NullBackend& main = ui2d::Ui2D::Main().nullBackend();
    EXPECT_EQ(main.framesRendered, before + 1);
    ASSERT_EQ(main.last.records.size(), 1u);
    EXPECT_EQ(main.last.records[0].color, Color(0, 1, 0, 1));
}

TEST_F(Draw, GroupAlphaMultipliesAndZeroDrawsNothing) {
    GameObject* panel = Box("panel", canvasObject->transform(), 0, 0, 300, 300);
    Box("child", panel->transform(), 10, 10, 50, 50)->GetComponent<Image>()->color.a = 0.5f;
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    const ui2d::Frame& f = DrawFrame();
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FLOAT_EQ(f.records[0].color.a, 0.5f);
    // The child's own alpha 0.5 times the group's 0.5 gives 0.25; the panel, opaque itself, gets
    // 0.5.
    EXPECT_FLOAT_EQ(f.records[1].color.a, 0.25f);
    group->alpha = 0;
    EXPECT_TRUE(DrawFrame().records.empty());
}

TEST_F(Draw, TextScalesWithTheCanvasAndKeepsItsOutline) {
    canvas->SetScreenSizeOverride({1920, 1080});
    GameObject* g = Box("txtTitle", canvasObject->transform(), 0, 0, 400, 80, false);
    auto* text = g->AddComponent<Text>();
    text->text = "GO!";
    text->fontSize = 40;
    text->effect = TextEffect::Outline;
    ui.SetBackend(&backend);
    UiSystem::Get().Draw(ui, 1920, 1080, false);
    ASSERT_EQ(backend.last.records.size(), 1u);
    const auto& r = backend.last.records[0];
    EXPECT_EQ(r.kind, ui2d::DrawRecord::Kind::Text);
    EXPECT_EQ(r.label, "GO!");
    EXPECT_EQ(r.effect, TextEffect::Outline);
    // The 1920-wide screen scales the canvas by 1.5, so the 400-unit box becomes 600 pixels wide.
    EXPECT_FLOAT_EQ(r.rect.w, 600.0f);
    EXPECT_FALSE(text->raycastTarget);
}

}  // namespace
}  // namespace kr::ui::test
