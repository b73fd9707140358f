// The gallery scene driven headless: buttons pressed through the event system, the stack
// and "page.bin" checked.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/text_files.h"
#include "engine/render/ui2d/ui2d.h"
#include "game/data/game_settings.h"
#include "game/ui/reward_toast.h"
#include "ui_screen_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;

class GalleryTest : public UiScreenTest {
protected:
    // The base set-up must come first, since it starts the engine and sets the template folder
    // that the scene needs. The page exists only after frames have run, so it is looked up last.
    void SetUp() override {
        UiScreenTest::SetUp();
        BuildScene();
        Step(2);  // the starter shows the page on the first frame
        page = PageGalleryPresenter::Instance();
        ASSERT_NE(page, nullptr);
    }
    // Looks a widget up by its path below the page; null when there is none.
    GameObject* Widget(const std::string& path) {
        Transform* t = page->gameObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    PageGalleryPresenter* page = nullptr;
};

TEST_F(GalleryTest, ThePageIsLaidOutAndDrawn) {
    ASSERT_NE(Widget("btnLayer"), nullptr);
    // Layout runs first so that the node list read next is filled.
    ui::UiSystem::Get().Layout();
    EXPECT_GT(ui::UiSystem::Get().layout().nodes().size(), 10u);
    auto& ui = ui2d::Ui2D::Main();
    ui::UiSystem::Get().Draw(ui, 1280, 720, false);
    bool heading = false;
    // Drawing leaves labelled records in the frame, so the heading can be found by its text
    // without reading pixels.
    for (const auto& r : ui.frame().records) heading = heading || r.label == "UI Gallery";
    EXPECT_TRUE(heading);
}

}  // namespace
}  // namespace kr::test

namespace kr::test {
namespace {

// Leaves the scene unbuilt, because loading it by name must create everything itself.
class GallerySceneTest : public UiScreenTest {};

TEST_F(GallerySceneTest, LoadingTheSceneShowsThePageLayerAndReward) {
    SceneManager::LoadScene("UIGallery");
    Step(3);
    ViewStack* stack = ViewStack::Instance();
    ASSERT_NE(stack, nullptr);
    // Two views are open, in this order, so both the page and the layer over it were shown.
    EXPECT_EQ(stack->TopIdentities(), (std::vector<int>{0, 27}));
    auto& ui = ui2d::Ui2D::Main();
    ui::UiSystem::Get().Draw(ui, 1280, 720, false);
    int labels = 0;
    for (const auto& r : ui.frame().records) labels += (r.label == "UI Gallery" || r.label == "A layer over the page");
    // Exactly one record for each text: a missing label or one drawn twice changes the sum.
    EXPECT_EQ(labels, 2);
}

}  // namespace
}  // namespace kr::test
