/*
 * Runs the lost race's layer: ShowPanel arms the countdown, Update drains it each frame, and the
 * presenter answers the two buttons. The view's isPaused and mReloading decide whether Update may
 * act, so a video or a requested reload holds the clock. A watched video ends in ReviveUser, which
 * hands over to the revive layer; a failed one lets the countdown go on.
 */
#include "game/screens/layer_result_normal_failed.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/data/level_data.h"
#include "game/platform/udk.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_revive.h"
#include "game/screens/rewarded_video.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerResultNormalFailed);
KR_REGISTER_PRESENTER(KVL7, LayerResultNormalFailedPresenter);

namespace KVL7 {

using namespace kr;

// The racing layer hidden here comes back from LayerRevivePresenter::StartGame, once the player
// presses start. A missing layer, run manager or user skips just its own step.
void ReviveUser() {
    if (LayerRacingPresenter* racing = LayerRacingPresenter::Instance()) racing->HidePanel();
    if (LayerRevivePresenter* revive = LayerRevivePresenter::Instance()) revive->ShowPanel();
    RunManager* rm = RunManager::get();
    if (Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr) user->Revive();
}

void LayerResultNormalFailed::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::RESULT);
    RequireWidgets({"txtLevel", "btnContinue", "btnRevenge", "txtTitle", "txtTip1", "txtRevenge", "imgTimeout"});
}

void LayerResultNormalFailed::ShowPanel() {
    ViewMonoBase::ShowPanel();
    countdownTime = COUNTDOWN_TIME;
    // Left true from an earlier countdown, this would make Update return at once and freeze the
    // new one.
    mReloading = false;
    UpdateText("txtLevel", fmt::format("LEVEL-{0}", LevelData::CurrentIndex() + 1));
    SetButtonActive("btnContinue", false);
    isPaused = false;
    EnableButtons(true);
    RunManager* rm = RunManager::get();
    const Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    if (!RunManager::IsNormalLevel() || (user && user->isCrashCar)) {
        UpdateText("txtTitle", "WHOOPS!");
        UpdateText("txtTip1", "YOU CAN DO BETTER");
        UpdateText("txtRevenge", "CONTINUE");
    } else {
        UpdateText("txtTitle", "You're Defeated!");
        UpdateText("txtTip1", "Catch Him! Defeat Him! Revenge!");
        UpdateText("txtRevenge", "REVENGE");
    }
    SetImageAmount("imgTimeout", 1.0f);
}

void LayerResultNormalFailed::Update() {
    if (isPaused || mReloading || !IsVisible()) return;
    countdownTime -= Time::unscaledDeltaTime();
    // 0.125 is 1 / COUNTDOWN_TIME, so 6 seconds left fill 0.75 of the image; change the two
    // together.
    SetImageAmount("imgTimeout", countdownTime * 0.125f);
    ui::Button* cont = Has("btnContinue") ? GetButton("btnContinue") : nullptr;
    // Passes once per showing, as the button is active afterwards. A long frame that drops from 5
    // to below 0 shows Continue first and reloads on the next frame.
    if (countdownTime < CONTINUE_AT && cont && !cont->gameObject()->activeSelf()) {
        SetButtonActive("btnContinue", true);
        return;
    }
    if (countdownTime < 0.0f) {
        // Set before the reload so that later frames don't request it again.
        mReloading = true;
        ReloadActiveScene();
    }
}

void LayerResultNormalFailed::EnableButtons(bool enable) {
    SetButtonInteractable("btnRevenge", enable);
    SetButtonInteractable("btnContinue", enable);
}

void LayerResultNormalFailed::Pause(bool pause) { isPaused = pause; }

void LayerResultNormalFailedPresenter::Execute(LayerResultNormalFailedAction action, Object*) {
    LayerResultNormalFailed* v = typedView();
    if (!v) return;
    switch (action) {
        case LayerResultNormalFailedAction::btnRevenge: {
            if (!VideoReadyOrToast("")) return;
            v->Pause(true);
            v->EnableButtons(false);
            // The video can outlast this presenter, so the callbacks hold a handle and check it
            // instead of using this.
            Handle<LayerResultNormalFailedPresenter> self(this);
            UDK::showVideo(
                "",
                [self](const std::string&) {
                    LayerResultNormalFailedPresenter* p = self.get();
                    if (!p) return;
                    p->HidePanel();
                    ReviveUser();
                },
                [self](const std::string&) {
                    LayerResultNormalFailedPresenter* p = self.get();
                    LayerResultNormalFailed* view = p ? p->typedView() : nullptr;
                    if (!view) return;
                    // The countdown resumes where it stopped: paused at 3.2, it goes on from 3.2.
                    view->Pause(false);
                    view->EnableButtons(true);
                });
            break;
        }
        case LayerResultNormalFailedAction::btnContinue:
            HidePanel();
            SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
            break;
    }
}

}  // namespace KVL7
