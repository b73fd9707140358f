/*
 * Opens the home page at scene start, provided that no quick race is present and the user's racer
 * is still idle.
 */
#include "game/screens/first_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/screens/page_home.h"

KR_REGISTER_COMPONENT_IN(KVL7, FirstPage);

namespace KVL7 {

using namespace kr;

void FirstPage::Start() {
    if (GameObject::FindObjectOfType<QuickRace>()) return;
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    // A user in any other state is already in a race, which the page would cover.
    if (!user || user->state != Runner_Player::RunnerState::IDLE) return;
    PageHomePresenter* home = PageHomePresenter::Instance();
    if (!home) {
        Log::Error("FirstPage: the home page could not be made");
        return;
    }
    home->ShowPanel();
}

}  // namespace KVL7
