/*
 * Routes the settings buttons: three hide the layer and lead to the home page, a reloaded scene or
 * the racing layer, while the switches act through the view and leave the layer open.
 */
#include "game/screens/layer_setting.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/screens/page_home.h"
#include "game/screens/screen_opener.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerSetting);
KR_REGISTER_PRESENTER(KVL7, LayerSettingPresenter);

namespace KVL7 {

using namespace kr;

void LayerSettingPresenter::Execute(LayerSettingAction action, Object*) {
    LayerSetting* view = typedView();
    // Without a view even the closing buttons do nothing.
    if (!view) return;
    switch (action) {
        case LayerSettingAction::btnClose:
            HidePanel();
            if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
            break;
        case LayerSettingAction::btnHome:
            HidePanel();
            // Loads the active scene again by its own name, so this works in whichever scene the
            // layer is open.
            if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->name());
            break;
        case LayerSettingAction::btnContinue:
            HidePanel();
            OpenScreen("KVL7.LayerRacingPresenter", -1, "LayerSetting", "the racing layer");
            break;
        case LayerSettingAction::btnVolume: view->switches().ToggleVolume(); break;
        case LayerSettingAction::btnMusic: view->switches().ToggleMusic(); break;
        case LayerSettingAction::btnVibration: view->switches().ToggleVibration(); break;
    }
}

}  // namespace KVL7
