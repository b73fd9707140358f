/*
 * Covers two visual effects and the image helpers behind one of them. The first is a burst of
 * sprites that fly to a target and report their arrivals; the second is a panel that shows a
 * blurred picture under a tint. The flight tests advance time with Step and look at child counts,
 * callbacks and screen positions. The panel test draws into a null backend, and the blur and
 * downsample functions are checked directly on small images.
 */
#include <gtest/gtest.h>

#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/collect_items_effect.h"
#include "engine/ui/translucent_image.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

TEST_F(UiTest, CollectedItemsFlyInReportingEachArrivalAndTheEndOnce) {
    GameObject* toast = Box("ToastCoinsReceived", canvasObject->transform(), 0, 0, 1280, 720, false);
    GameObject* counter = Box("txtCount", toast->transform(), 1100, 650, 120, 50, false);
    auto* fx = toast->AddComponent<CollectItemsEffect>();
    fx->target = counter->GetComponent<RectTransform>();
    std::vector<int> arrivals;
    int ends = 0;
    fx->AddOnItemArrived([&](int n) { arrivals.push_back(n); });
    fx->AddOnFinished([&] { ++ends; });
    Step();
    fx->Play(10);
    EXPECT_TRUE(fx->playing());
    // The counter plus ten sprites: Play adds them as children of the effect's object straight
    // away, before another frame runs.
    EXPECT_EQ(toast->transform()->childCount(), 11);
    Time::setTimeScale(0.0f);  // reward toasts run while the race is stopped
    // 120 frames are two seconds of unscaled time; with the time scale at 0, the items would never
    // arrive if the effect used scaled time.
    Step(120);
    Time::setTimeScale(1.0f);
    // The callback receives a running count, so ten items must report 1 to 10 in order, without
    // gaps or repeats.
    EXPECT_EQ(arrivals, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(fx->playing());
    Step();
    EXPECT_EQ(toast->transform()->childCount(), 1);  // the flying sprites are gone

    fx->Play(0);  // nothing to fly still reports the end
    EXPECT_EQ(ends, 2);
}

TEST_F(UiTest, ItemsMoveFromTheOriginTowardsTheTarget) {
    GameObject* toast = Box("Toast", canvasObject->transform(), 0, 0, 1280, 720, false);
    GameObject* from = Box("imgStart", toast->transform(), 100, 100, 10, 10, false);
    GameObject* to = Box("txtCount", toast->transform(), 1000, 600, 10, 10, false);
    auto* fx = toast->AddComponent<CollectItemsEffect>();
    fx->origin = from->GetComponent<RectTransform>();
    fx->target = to->GetComponent<RectTransform>();
    fx->burstRadius = 0;
    fx->stagger = 0;
    Step();
    fx->Play(1);
    // Children 0 and 1 are the start and target boxes, so the flying item is child 2.
    auto* item = toast->transform()->GetChild(2)->gameObject()->GetComponent<RectTransform>();
    UiSystem::Get().Layout();
    // The start box begins at x = 100 and is 10 wide, so its centre is 105; the target's centre is
    // 1005 in the same way.
    EXPECT_NEAR(item->screenRect().center().x, 105, 0.5f);
    Step(30);  // burst done, half-way along the flight
    UiSystem::Get().Layout();
    const float x = item->screenRect().center().x;
    EXPECT_GT(x, 105);
    EXPECT_LT(x, 1005);
}

TEST(BoxBlurTest, KeepsFlatColourAndSoftensAnEdge) {
    kr::Image flat = kr::Image::Filled(16, 8, 90, 120, 200, 255);
    BoxBlur(flat, 3, 2);
    EXPECT_EQ(flat.at(7, 4)[0], 90);
    // A corner pixel is checked too: the area outside the image must not darken the border.
    EXPECT_EQ(flat.at(0, 0)[2], 200);

    kr::Image edge = kr::Image::Filled(16, 4, 0, 0, 0, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x) edge.at(x, y)[0] = 255;
    BoxBlur(edge, 2, 1);
    EXPECT_EQ(edge.at(0, 1)[0], 0);
    EXPECT_EQ(edge.at(15, 1)[0], 255);
    // A radius of 2 spans five pixels. Around x = 8 three of them are lit, about 153, and around x
    // = 7 only two, about 102, while x = 0 and x = 15 are too far from the edge to change.
    EXPECT_GT(edge.at(8, 1)[0], 100);
    EXPECT_LT(edge.at(8, 1)[0], 255);
    EXPECT_LT(edge.at(7, 1)[0], edge.at(8, 1)[0]);

    kr::Image half = Downsample(edge, 2);
    EXPECT_EQ(half.width, 8);
    EXPECT_EQ(half.height, 2);
}

TEST_F(UiTest, TranslucentPanelDimsWithoutACaptureAndBlursAGivenPicture) {
    GameObject* panel = Box("panelBlur", canvasObject->transform(), 0, 0, 1280, 720, false);
    panel->GetComponent<RectTransform>()->Stretch();
    auto* blur = panel->AddComponent<TranslucentImage>();
    Step();  // headless: the capture finds no GPU and leaves the tint alone
    ui2d::Ui2D ui;
    ui2d::NullBackend backend;
    ui.SetBackend(&backend);
    UiSystem::Get().Draw(ui, 1280, 720, false);
    ASSERT_EQ(backend.last.records.size(), 1u);
    EXPECT_EQ(backend.last.records[0].color, blur->dimColor);
    EXPECT_FALSE(blur->needsCapture());

    blur->SetSourceTexture(Texture::FromImage("shot", kr::Image::Filled(64, 36, 200, 50, 50, 255)));
    ASSERT_NE(blur->blurredTexture(), nullptr);
    // 64 pixels reduced to 16 means the default downsample factor is 4.
    EXPECT_EQ(blur->blurredTexture()->width(), 16);
    UiSystem::Get().Draw(ui, 1280, 720, false);
    ASSERT_EQ(backend.last.records.size(), 2u);
    // The order matters: the blurred picture is drawn first and the tint goes over it.
    EXPECT_EQ(backend.last.records[0].label, "TranslucentBlur");
    EXPECT_EQ(backend.last.records[1].color, blur->dimColor);
}

}  // namespace
}  // namespace kr::ui::test
