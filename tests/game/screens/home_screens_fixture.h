#pragma once
// The race scene "SceneTest" with its screens, per test: a fresh engine with null audio, an
// empty preference store, a 1280x720 screen, no rewarded videos unless a test sets a
// service, and presses that go through the UI's event system like a finger.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/random_source.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"
#include "game/platform/udk.h"
#include "game/race/run_manager.h"
#include "game/screens/button_press.h"
#include "game/ui/img_toast.h"
#include "game/ui/template_report.h"

namespace kr::test {

class HomeScreensTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Random::InitState(7);
        draws_.emplace(7);
        useDraws_.emplace(*draws_);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Input::Reset();
        Screen::SetSize(1280, 720);
        Input::SetScreenSize(1280, 720);
        ui::Canvas::SetSafeAreaInsets({});
        ui::EventSystem::Reset();
        ui::Tween::KillAll();
        ImgToast::mMessages().clear();
        TemplateReport::Reset();
        UDK::SetService(nullptr);
        RunManager::level = nullptr;
    }
    void TearDown() override {
        ui::Tween::KillAll();
        UDK::SetService(nullptr);
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
        Physics::ResetSettings();
        Time::setTimeScale(1.0f);
        RunManager::level = nullptr;
        useDraws_.reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            Engine::Frame(kFrame);
            Input::EndFrame();
        }
    }
    // Loads the race scene; its first page is up (and laid out) when this returns.
    static void LoadScene() {
        SceneManager::LoadScene("SceneTest");
        Frames(3);
    }
    // Presses the button as a finger would and lets the frame after it run.
    static bool Press(const std::string& button) {
        const bool found = KVL7::ButtonPress::Press(button);
        Frames(1);
        return found;
    }
    static Runner_Player* User() {
        RunManager* rm = RunManager::get();
        return rm ? rm->UserPlayer.get() : nullptr;
    }

    TempDataDir data_;
    std::optional<SeededRandomSource> draws_;
    std::optional<ScopedRandomSource> useDraws_;
};

}  // namespace kr::test
