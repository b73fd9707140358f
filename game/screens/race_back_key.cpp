/*
 * Turns a release of Escape into pausing or resuming the race. LateUpdate drops the key during
 * tutorials; Back checks the state of the race and returns true only when it acted.
 */
#include "game/screens/race_back_key.h"

#include "engine/input/input.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_pause.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/tutorial_gate.h"
#include "game/ui/view_stack.h"

KR_REGISTER_COMPONENT_IN(KVL7, RaceBackKey);

namespace KVL7 {

using namespace kr;

void RaceBackKey::LateUpdate() {
    if (!Input::GetKeyUp(KeyCode::Escape)) return;
    if (TutorialGate::HasTutorialForce() || TutorialGate::IsTeachNow()) return;
    Back();
}

bool RaceBackKey::Back() {
    if (ViewStack* stack = ViewStack::Instance(); stack && stack->HasPage()) return false;
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    // A rider not yet racing, or a result already set, refuses the key, so the pause layer cannot
    // open before the start or over a finished race.
    if (!user || user->state != Runner_Player::RunnerState::RACING || rm->result) return false;
    LayerPausePresenter* pause = LayerPausePresenter::Instance();
    if (!pause) return false;
    // Resuming runs the continue button's own action, so key and button cannot drift apart.
    if (pause->IsVisible()) {
        pause->Execute(LayerPauseAction::btnContinue, nullptr);
        return true;
    }
    // The racing layer steps aside for the pause layer, as its pause button does.
    if (const PresenterClass* racing = PresenterRegistry::Find("KVL7.LayerRacingPresenter"))
        if (PresenterBase* layer = racing->instance(); layer && layer->IsVisible()) layer->HidePanel();
    pause->ShowPanel();
    return true;
}

}  // namespace KVL7
