/*
 * Checks which widget a screen point hits. The fixture sets up two overlapping boxes, and the
 * tests change sibling order, visibility, raycast flags, canvas groups or canvas sort order and
 * then ask for the topmost hit. A hit works on the rects of the last layout, so a change in the
 * hierarchy or in a rect needs a new layout before the query; the fixture's helper does both.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// Two overlapping widgets: "under" (0..200) and "over" (100..300), over drawn later.
class HitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        under = Box("under", canvasObject->transform(), 0, 0, 200, 200);
        over = Box("over", canvasObject->transform(), 100, 0, 200, 200);
    }
    // Lays out first so that the query sees changes the test has just made. Tests about an
    // outdated layout must call RaycastTop directly instead.
    GameObject* Top(Vec2 p) {
        UiSystem::Get().Layout();
        return EventSystem::RaycastTop(p);
    }
    GameObject* under = nullptr;
    GameObject* over = nullptr;
};

TEST_F(HitTest, LaterSiblingWinsWhereTheyOverlap) {
    EXPECT_EQ(Top({150, 100}), over);
    EXPECT_EQ(Top({50, 100}), under);
    EXPECT_EQ(Top({250, 100}), over);
    EXPECT_EQ(Top({350, 100}), nullptr);
    const auto all = EventSystem::RaycastAll({150, 100});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], over);
    EXPECT_EQ(all[1], under);
}

TEST_F(HitTest, ChildrenAreAboveTheirParentAndReorderingChangesTheWinner) {
    GameObject* child = Box("child", under->transform(), 50, 50, 20, 20);
    EXPECT_EQ(Top({60, 60}), child);
    // The whole subtree moves in front of the other box, so the point in the overlap, x from 100
    // to 200, now belongs to this one.
    under->transform()->SetAsLastSibling();
    EXPECT_EQ(Top({150, 100}), under);
}

struct BlockerCase {
    // Becomes the suffix of the test's name, so it must be unique and contain only letters, digits
    // or underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(GameObject* over);
    bool overStillHit;
};

class HitTestBlockers : public HitTest, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(HitTestBlockers, OnlyVisibleRaycastTargetsBlock) {
    GetParam().apply(over);
    // The point is in the overlap, so a box that stops blocking reveals the one below rather than
    // nothing.
    EXPECT_EQ(Top({150, 100}), GetParam().overStillHit ? over : under);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestBlockers,
    ::testing::Values(
        BlockerCase{"plain", [](GameObject*) {}, true},
        BlockerCase{"transparentColourStillCatches", [](GameObject* g) { g->GetComponent<Image>()->color.a = 0; }, true},
        BlockerCase{"notRaycastTarget", [](GameObject* g) { g->GetComponent<Image>()->raycastTarget = false; }, false},
        BlockerCase{"inactive", [](GameObject* g) { g->SetActive(false); }, false},
        BlockerCase{"graphicDisabled", [](GameObject* g) { g->GetComponent<Image>()->setEnabled(false); }, false},
        BlockerCase{"groupAlphaZero", [](GameObject* g) { g->AddComponent<CanvasGroup>()->alpha = 0; }, false},
        BlockerCase{"groupHalfAlpha", [](GameObject* g) { g->AddComponent<CanvasGroup>()->alpha = 0.5f; }, true},
        BlockerCase{"groupNoRaycasts", [](GameObject* g) { g->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, GroupAboveHidesTheWholeSubtree) {
    // Made without a graphic, so the holder itself is never hit; only its child, which lies above
    // both boxes, is.
    GameObject* holder = Box("holder", canvasObject->transform(), 0, 0, 400, 400, false);
    GameObject* inner = Box("inner", holder->transform(), 120, 20, 20, 20);
    EXPECT_EQ(Top({130, 30}), inner);
    holder->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Top({130, 30}), over);
}

TEST_F(HitTest, AWidgetDestroyedSinceTheLastLayoutIsNotHit) {
    UiSystem::Get().Layout();
    // No layout may run between this and the raycast, so the last layout still includes the
    // destroyed box.
    Object::DestroyImmediate(over);
    EXPECT_EQ(EventSystem::RaycastTop({150, 100}), under);
}

TEST_F(HitTest, HigherSortOrderCanvasIsOnTop) {
    GameObject* popupRoot = GameObject::Create("Popup");
    auto* popup = popupRoot->AddComponent<Canvas>();
    popupRoot->AddComponent<RectTransform>();
    GameObject* dialog = Box("dialog", popupRoot->transform(), 0, 0, 400, 400);
    popup->sortOrder = 5;
    EXPECT_EQ(Top({150, 100}), dialog);
    // Below the main canvas's order, so the dialog loses although it was created later.
    popup->sortOrder = -5;
    EXPECT_EQ(Top({150, 100}), over);
}

}  // namespace
}  // namespace kr::ui::test
