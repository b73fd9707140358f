/*
 * Decides whether the scene needs an opening screen and which one. Start filters out scenes that
 * run without one, then either resumes the saved view stack or passes a presenter name to
 * ShowFirst. DefaultFirstScreen only reads stored and loaded challenge state to choose that name;
 * it opens nothing itself.
 */
#include "game/boot/ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/general_management.h"
#include "game/data/level_data.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/screens/screen_opener.h"
#include "game/ui/view_stack.h"

namespace kr {

KR_REGISTER_COMPONENT(UIController);

std::string UIController::DefaultFirstScreen() {
    // Tested before the loaded level, so a waiting reward wins even while a challenge level is
    // loaded.
    if (const int state = LevelData::ChallengeState(); state == LevelData::CHALLENGE_DEAD) {
        Log::Info("LevelData.ChallengeState == {}", state);
        return CHALLENGE_LAYER;
    }
    if (RunManager::IsChallengeLevel()) {
        Log::Info("RunManager.IsChallengeLevel == True");
        return CHALLENGE_PAGE;
    }
    return HOME_PAGE;
}

void UIController::ShowFirst(const std::string& presenter) {
    if (KVL7::OpenScreen(presenter, -1, "UIController", presenter.c_str())) return;
    // The name check keeps a failed home page from being tried twice.
    if (presenter != HOME_PAGE && KVL7::OpenScreen(HOME_PAGE, -1, "UIController", "the home page")) return;
    Log::Error("UIController: the home page could not be made");
}

void UIController::Start() {
    if (GameObject::FindObjectOfType<QuickRace>()) return;
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    // Without a RunManager the user is null too, so both cases end here; any state but IDLE means
    // the racer is already in use.
    if (!user || user->state != Runner_Player::RunnerState::IDLE) return;
    using Root = GeneralManagement::Back2Root;
    switch (GeneralManagement::BackRoot()) {
        case Root::DEFAULT: ShowFirst(DefaultFirstScreen()); break;
        case Root::CONTINUE:
        case Root::LEVEL_GARAGE:
        case Root::EXAM_GARAGE:
        case Root::ONLINE:
            if (ViewStack* stack = ViewStack::Instance()) stack->ResumeStack();
            break;
        case Root::TUTORIAL: ShowFirst(HOME_PAGE); break;
    }
}

}  // namespace kr
