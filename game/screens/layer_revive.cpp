/*
 * Waits for the start button, then sets the race running, hides itself and shows the racing layer
 * that ReviveUser had hidden.
 */
#include "game/screens/layer_revive.h"

#include "game/race/run_manager.h"
#include "game/screens/layer_racing.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerRevive);
KR_REGISTER_PRESENTER(KVL7, LayerRevivePresenter);

namespace KVL7 {

using namespace kr;

void LayerRevive::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::ROOT);
    RequireWidgets({"btnStartGame"});
}

void LayerRevivePresenter::Execute(LayerReviveAction action, Object*) {
    // The home button does nothing on this layer.
    if (action == LayerReviveAction::btnStartGame) StartGame();
}

void LayerRevivePresenter::StartGame() {
    // Without a run manager only this step is skipped; the layers still change over.
    if (RunManager* rm = RunManager::get()) rm->StartRunning();
    HidePanel();
    if (LayerRacingPresenter* racing = LayerRacingPresenter::Instance()) racing->ShowPanel();
}

}  // namespace KVL7
