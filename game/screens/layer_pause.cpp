/*
 * Ties the race's running state to the visibility of the pause layer: showing pauses, hiding
 * continues. Each way out therefore goes through HidePanel before it opens a screen or loads a
 * scene. The three switches only flip settings through the view and leave the race paused.
 */
#include "game/screens/layer_pause.h"

#include "engine/core/scene_manager.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/page_home.h"
#include "game/screens/screen_opener.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerPause);
KR_REGISTER_PRESENTER(KVL7, LayerPausePresenter);

namespace KVL7 {

using namespace kr;

void LayerPausePresenter::ShowPanel() {
    // The layer goes up even when there is no run manager; only the pausing is skipped then.
    ViewPresenterMono::ShowPanel();
    if (RunManager* rm = RunManager::get()) rm->PauseRunning();
}

void LayerPausePresenter::HidePanel() {
    ViewPresenterMono::HidePanel();
    if (RunManager* rm = RunManager::get()) rm->ContinueRunning();
}

void LayerPausePresenter::Execute(LayerPauseAction action, Object*) {
    LayerPause* view = typedView();
    if (!view) return;
    switch (action) {
        case LayerPauseAction::btnContinue:
            HidePanel();
            OpenScreen("KVL7.LayerRacingPresenter", -1, "LayerPause", "the racing layer");
            break;
        case LayerPauseAction::btnHome:
        case LayerPauseAction::btnEnd:
            // Hiding also continues the run, so the pause is lifted before the scene load is asked
            // for.
            HidePanel();
            // The next load races the current progression level again.
            RunManager::SetCurrentLevel(nullptr);
            SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
            break;
        case LayerPauseAction::btnClose:
            // Unlike home and end, close loads no scene and only brings the home page up.
            HidePanel();
            if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
            break;
        case LayerPauseAction::btnVolume: view->switches().ToggleVolume(); break;
        case LayerPauseAction::btnMusic: view->switches().ToggleMusic(); break;
        case LayerPauseAction::btnVibration: view->switches().ToggleVibration(); break;
    }
}

}  // namespace KVL7
