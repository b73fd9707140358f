#pragma once
// The race scene with its screens: "SceneTest" loaded on a level, a 1280x720 screen, the
// scripted ad service, and helpers that press a screen's buttons with a finger (through the
// UI's event system) and end the race either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/platform/scripted_ads.h"
#include "game/platform/udk.h"
#include "game/ui/img_toast.h"
#include "game/ui/template_report.h"
#include "tests/game/race/race_fixture.h"

namespace kr::test {

class ScreensTest : public RaceTest {
protected:
    static constexpr int kSecond = 60;  // frames

    void SetUp() override {
        RaceTest::SetUp();
        Screen::SetSize(1280, 720);
        ui::Canvas::SetSafeAreaInsets({});
        ui::EventSystem::Reset();
        ui::Tween::KillAll();
        ImgToast::mMessages().clear();
        TemplateReport::Reset();
        ads = static_cast<ScriptedAds*>(UDK::SetService(std::make_unique<ScriptedAds>()));
    }
    void TearDown() override {
        ui::Tween::KillAll();
        UDK::SetService(nullptr);
        RaceTest::TearDown();
    }

    // Loads the race on a progression level (stored as the current level) and starts it
    // with a tap, as the start page does; the racing layer is then on screen.
    bool StartLevel(int levelIndex) {
        LevelData::SetCurrentIndex(levelIndex);
        if (!LoadRace(levelIndex)) return false;
        Tap({640, 200});
        return User()->state == Runner_Player::RunnerState::RACING;
    }
    static int FirstLevelOfType(LevelData::LEVELTYPE type) {
        for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
            if (RunManager::ProgressionLevel(i).type == type) return i;
        return -1;
    }

    void Win() { User()->SwitchState(Runner_Player::RunnerState::STOP); }
    void Die() { User()->AddBlood(-100000); }

    void Tap(Vec2 at) {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap(at);
        Input::SetScript(s);
        while (!s->finished()) Frames(1);
        Frames(1);
    }
    // The active button of that name on screen, or null.
    static GameObject* ButtonOnScreen(const std::string& name) {
        for (ui::Button* b : GameObject::FindObjectsOfType<ui::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b->gameObject();
        return nullptr;
    }
    static bool Interactable(const std::string& name) {
        GameObject* g = ButtonOnScreen(name);
        ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
        return b && b->interactable;
    }
    // A finger on the button's centre; false when no such button is on screen.
    bool Press(const std::string& name) {
        GameObject* g = ButtonOnScreen(name);
        if (!g) return false;
        ui::UiSystem::Get().Layout();
        Tap(g->GetComponent<ui::RectTransform>()->screenRect().center());
        return true;
    }
    // Runs frames until the race controller is a new one (the scene was reloaded).
    bool RunUntilReloaded(int maxFrames) {
        Handle<RunManager> before(Manager());
        return RunUntil([&] { return !before.get() && RunManager::get(); }, maxFrames);
    }
    template <typename Presenter>
    static bool Shown() {
        Presenter* p = GameObject::FindObjectOfType<Presenter>(true);
        return p && p->IsVisible();
    }

    struct Wallet {
        int coins, diamonds, powers;
    };
    static Wallet ReadWallet() { return {GameSettings::CountCoin(), GameSettings::CountDiamond(), GameSettings::CountPower()}; }

    ScriptedAds* ads = nullptr;
};

}  // namespace kr::test
