/*
 * Checks the numbers that come out of UI layout, with y growing upwards from the bottom-left
 * corner. The tests hang objects under the fixture's canvas, set anchors, pivot, position and
 * size, then run UiSystem's Layout() and compare rect() in canvas units or screenRect() in pixels.
 * Widget rects are results of the last pass, so every change to a field or scale is followed by
 * another Layout() before reading. The canvas's own scale and rect are read straight after the
 * screen size is set.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// The tolerance absorbs float rounding from scales such as 768 / 720 = 1.0667.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

// The last two columns follow from the first ones: scale is height / 720 and canvasWidth is width
// / scale, so 2340x1080 gives 1.5 and 1560.
struct ScreenCase {
    const char* name;
    int width, height;
    float scale;        // pixels per canvas unit
    float canvasWidth;  // canvas units
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, MatchesHeightAndKeepsEdgesPinned) {
    const ScreenCase& c = GetParam();
    canvas->SetScreenSizeOverride({c.width, c.height});
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectRect(canvas->rect(), 0, 0, c.canvasWidth, 720);

    // Title bar: pinned to the top-left corner, 20 units in.
    auto* bar = GameObject::Create("bar", canvasObject->transform())->AddComponent<RectTransform>();
    // Both anchors sit on one point here, so sizeDelta is the size itself and anchoredPosition is
    // the offset of the pivot from that corner.
    bar->SetAnchor({0, 1});
    bar->pivot = {0, 1};
    bar->anchoredPosition = {20, -20};
    bar->sizeDelta = {300, 80};
    // Pause button: pinned to the top-right corner.
    auto* pause = GameObject::Create("pause", canvasObject->transform())->AddComponent<RectTransform>();
    pause->SetAnchor({1, 1});
    pause->pivot = {1, 1};
    pause->anchoredPosition = {-10, -10};
    pause->sizeDelta = {100, 100};
    // Backdrop: stretched over the canvas with a 40 unit margin left and right.
    auto* back = GameObject::Create("back", canvasObject->transform())->AddComponent<RectTransform>();
    back->Stretch(40, 40, 0, 0);
    // Bottom strip: stretched across, 120 tall, on the bottom edge.
    auto* strip = GameObject::Create("strip", canvasObject->transform())->AddComponent<RectTransform>();
    // The anchors differ only in x: the width is the canvas width plus a sizeDelta of 0, while the
    // height is the plain 120.
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    strip->sizeDelta = {0, 120};

    UiSystem::Get().Layout();
    const float k = c.scale;
    // y is the lower edge: 720 - 20 - 80 = 620. At scale 1.5 that is pixel 930, the same as 1080 -
    // 100 * 1.5 in the next check.
    ExpectRect(bar->rect(), 20, 720 - 20 - 80, 300, 80);
    ExpectRect(bar->screenRect(), 20 * k, c.height - 100 * k, 300 * k, 80 * k);
    // 110 is the 10 unit margin plus the button's own 100.
    ExpectRect(pause->screenRect(), c.width - 110 * k, c.height - 110 * k, 100 * k, 100 * k);
    ExpectRect(back->rect(), 40, 0, c.canvasWidth - 80, 720);
    ExpectRect(strip->screenRect(), 0, 0, static_cast<float>(c.width), 120 * k);
}

// The name becomes part of the test name, where gtest takes only letters, digits and underscores;
// hence 19_5 and not 19.5. Names must also be unique.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{"reference", 1280, 720, 1.0f, 1280},
                                           ScreenCase{"hd16x9", 1920, 1080, 1.5f, 1280},
                                           ScreenCase{"phone19_5x9", 2340, 1080, 1.5f, 1560},
                                           ScreenCase{"tablet4x3", 1024, 768, 768.0f / 720.0f, 960},
                                           ScreenCase{"tablet4x3_hi", 2048, 1536, 1536.0f / 720.0f, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, MatchingWidthScalesByWidthInstead) {
    canvas->SetScreenSizeOverride({2340, 1080});
    // With 0 the width alone sets the scale: 2340 / 1280 = 1.828, against 1080 / 720 = 1.5 when
    // matching height.
    canvas->matchHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 1280.0f, 1e-4f);
    EXPECT_NEAR(canvas->rect().w, 1280.0f, 0.01f);
}

TEST_F(UiTest, SafeAreaInsetsKeepContentOutOfTheCutOut) {
    canvas->SetScreenSizeOverride({2340, 1080});
    // Insets are in screen pixels and are set for Canvas as a class, not for this one instance.
    Canvas::SetSafeAreaInsets({.left = 90, .right = 30, .bottom = 0, .top = 0});
    auto* left = GameObject::Create("left", canvasObject->transform())->AddComponent<RectTransform>();
    left->SetAnchor({0, 0.5f});
    left->pivot = {0, 0.5f};
    left->sizeDelta = {100, 100};
    auto* right = GameObject::Create("right", canvasObject->transform())->AddComponent<RectTransform>();
    right->SetAnchor({1, 0.5f});
    right->pivot = {1, 0.5f};
    right->sizeDelta = {100, 100};
    UiSystem::Get().Layout();
    EXPECT_NEAR(left->screenRect().x, 90.0f, 0.01f);
    EXPECT_NEAR(right->screenRect().x + right->screenRect().w, 2340.0f - 30.0f, 0.01f);
    // The scale stays at 1.5 because the height has no insets: (2340 - 120) / 1.5 = 1480 units.
    EXPECT_NEAR(canvas->rect().w, (2340.0f - 120.0f) / 1.5f, 0.01f);

    // A background canvas ignores the insets and covers the whole screen.
    canvas->respectSafeArea = false;
    auto* full = GameObject::Create("full", canvasObject->transform())->AddComponent<RectTransform>();
    full->Stretch();
    UiSystem::Get().Layout();
    ExpectRect(full->screenRect(), 0, 0, 2340, 1080);
}

// A nested rect() is still measured from the canvas corner, not from its parent: the child's x is
// 100 + 200 + 10 = 310.
TEST_F(UiTest, NestedRectsFollowTheirParentAndItsScale) {
    auto* panel = Box("panel", canvasObject->transform(), 100, 100, 400, 200, false)->GetComponent<RectTransform>();
    auto* child = GameObject::Create("child", panel->transform())->AddComponent<RectTransform>();
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -20};
    UiSystem::Get().Layout();
    // Right half of the panel, 10 in from each side.
    ExpectRect(child->rect(), 310, 110, 180, 180);

    // Scaling the panel about its pivot (bottom-left) halves the child on screen.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    UiSystem::Get().Layout();
    ExpectRect(panel->screenRect(), 100, 100, 200, 100);
    ExpectRect(child->rect(), 310, 110, 180, 180);  // layout space is unchanged
    // The child starts 210 right of and 10 above the panel's corner; halved, that puts it at 205,
    // 105.
    ExpectRect(child->screenRect(), 100 + 210 * 0.5f, 100 + 10 * 0.5f, 90, 90);
}

// The second pass proves that the message is not repeated each frame, and laidOut() tells a
// skipped widget from one that has a rect.
TEST_F(UiTest, AnObjectWithoutRectTransformStopsItsSubtreeAndIsReportedOnce) {
    GameObject* plain = GameObject::Create("Container", canvasObject->transform());
    GameObject* child = Box("imgLost", plain->transform(), 0, 0, 50, 50);
    LogCapture log;
    UiSystem::Get().Layout();
    UiSystem::Get().Layout();
    EXPECT_EQ(log.Count("\"Container\" has no RectTransform"), 1);
    EXPECT_FALSE(child->GetComponent<RectTransform>()->laidOut());
}

TEST_F(UiTest, AnObjectDestroyedThisFrameIsNeitherLaidOutNorReported) {
    GameObject* popup = Box("Popup", canvasObject->transform(), 0, 0, 50, 50);
    UiSystem::Get().Layout();
    // Taken after a pass that includes the popup, so the later count must be strictly smaller.
    const size_t drawn = UiSystem::Get().layout().nodes().size();
    // No frame runs between Destroy and Layout, so the pass itself has to leave out an object that
    // is only marked for destruction.
    Object::Destroy(popup);
    LogCapture log;
    UiSystem::Get().Layout();
    EXPECT_EQ(log.Count("RectTransform"), 0);
    EXPECT_LT(UiSystem::Get().layout().nodes().size(), drawn);
}

TEST_F(UiTest, ACanvasWithoutItsOwnRectTransformStillLaysOutItsChildren) {
    GameObject* hud = GameObject::Create("Hud");
    // Unlike the plain container above, an object with a Canvas may lack a RectTransform without
    // cutting off its children.
    hud->AddComponent<Canvas>()->sortOrder = 3;
    GameObject* icon = Box("imgIcon", hud->transform(), 10, 20, 30, 40);
    UiSystem::Get().Layout();
    ExpectRect(icon->GetComponent<RectTransform>()->screenRect(), 10, 20, 30, 40);
}

TEST_F(UiTest, SetSizeKeepsAnchorsAndGivesTheSize) {
    auto* rt = GameObject::Create("bar", canvasObject->transform())->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 0};
    rt->sizeDelta = {0, 40};
    UiSystem::Get().Layout();
    // The anchors already span half the canvas, so sizeDelta has to make up the difference: on a
    // 1280 wide canvas 300 - 640 = -340.
    rt->SetSize({300, 40});
    UiSystem::Get().Layout();
    EXPECT_NEAR(rt->rect().w, 300, 0.01f);
    EXPECT_EQ(rt->anchorMax, Vec2(0.5f, 0));
}

}  // namespace
}  // namespace kr::ui::test
