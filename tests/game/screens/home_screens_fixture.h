#pragma once
// The race scene "SceneTest" with its screens, per test: the race fixture's fresh engine,
// null audio, empty preference store and seeded draws, plus a 1280x720 screen, no rewarded
// videos unless a test sets a service, and presses that go through the UI's event system
// like a finger.
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tween.h"
#include "game/platform/udk.h"
#include "game/race/run_manager.h"
#include "game/screens/button_press.h"
#include "game/ui/img_toast.h"
#include "game/ui/template_report.h"
#include "tests/game/race/race_fixture.h"

namespace kr::test {

class HomeScreensTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        Screen::SetSize(1280, 720);
        Input::SetScreenSize(1280, 720);
        ui::Canvas::SetSafeAreaInsets({});
        ui::EventSystem::Reset();
        ui::Tween::KillAll();
        ImgToast::mMessages().clear();
        TemplateReport::Reset();
        UDK::SetService(nullptr);
    }
    void TearDown() override {
        ui::Tween::KillAll();
        UDK::SetService(nullptr);
        RaceTest::TearDown();
    }
    // Loads the race scene; its first page is up (and laid out) when this returns.
    void LoadScene() {
        SceneManager::LoadScene("SceneTest");
        Frames(3);
    }
    // Presses the button as a finger would and lets the frame after it run.
    bool Press(const std::string& button) {
        const bool found = KVL7::ButtonPress::Press(button);
        Frames(1);
        return found;
    }
    // The user's racer, or null while no race controller is up (on the home page it is).
    static Runner_Player* User() {
        RunManager* rm = RunManager::get();
        return rm ? rm->UserPlayer.get() : nullptr;
    }
};

}  // namespace kr::test
