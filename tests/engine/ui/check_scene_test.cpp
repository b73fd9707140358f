/*
 * Loads a registered scene by name, fails if loading or the first frames log an error, then draws
 * it into a recording backend and taps two of its widgets, found by object name.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// The toolkit's check scene builds, lays out and draws headless without an error, and its
// widgets answer touches.
TEST_F(UiTest, CheckSceneBuildsAndAnswersTouches) {
    ASSERT_TRUE(SceneManager::HasScene("UIToolkitCheck"));
    // The capture has to exist before the scene loads, or errors logged during loading would not
    // be counted.
    LogCapture log;
    SceneManager::LoadScene("UIToolkitCheck");
    Step(2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    ui2d::Ui2D ui;
    ui2d::NullBackend backend;
    ui.SetBackend(&backend);
    UiSystem::Get().Draw(ui, 1280, 720, false);
    EXPECT_GT(backend.last.records.size(), 20u);

    GameObject* pause = GameObject::Find("btnPause");
    ASSERT_NE(pause, nullptr);
    int clicks = 0;
    pause->GetComponent<Button>()->AddOnClick([&] { ++clicks; });
    const Vec2 centre = pause->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_GT(centre.x, 1200);  // pinned top-right
    EXPECT_GT(centre.y, 640);
    auto s = std::make_shared<ScriptedInput>();
    s->Tap(centre).Hold(1);
    Play(s);
    EXPECT_EQ(clicks, 1);

    auto* slider = GameObject::Find("sliderMusic")->GetComponent<Slider>();
    const UiRect r = slider->GetComponent<RectTransform>()->screenRect();
    // A quarter of the way along the slider's own screen rect should give a normalized value near
    // 0.25, so the check does not depend on where the scene places the slider.
    s->Tap({r.x + r.w * 0.25f, r.center().y}).Hold(1);
    Play(s);
    EXPECT_NEAR(slider->normalizedValue(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace kr::ui::test
