#include "game/screens/layer_mission.h"

#include "game/race/run_manager.h"
#include "game/screens/page_home.h"
#include "game/screens/screen_opener.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerMission);
KR_REGISTER_PRESENTER(KVL7, LayerMissionPresenter);

namespace KVL7 {

using namespace kr;

void LayerMission::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::PAUSE);
    RequireWidgets({"btnClose", "btnContinue"});
}

void LayerMissionPresenter::Execute(LayerMissionAction action, Object*) {
    switch (action) {
        case LayerMissionAction::btnContinue: {
            HidePanel();
            // Opened from the home page, the race still waits for its start: the racing
            // layer over a standing racer would leave the player nothing to do.
            RunManager* rm = RunManager::get();
            const Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
            if (user && user->state == Runner_Player::RunnerState::IDLE) {
                if (PageHomePresenter* home = PageHomePresenter::Instance()) home->StartGame();
                return;
            }
            OpenScreen("KVL7.LayerRacingPresenter", -1, "LayerMission", "the racing layer");
            break;
        }
        case LayerMissionAction::btnClose:
        case LayerMissionAction::btnHome:
            HidePanel();
            if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
            break;
    }
}

}  // namespace KVL7
