#pragma once
// The pause layer, over a race: it freezes the race while shown (the chase camera's time
// factor goes to 0) and offers to resume or leave it, with the sound, music and vibration
// switches and the steering sensitivity.
#include "game/screens/settings_switches.h"
#include "game/ui/view_mono.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerPauseAction, btnClose, btnHome, btnContinue, btnEnd, btnVolume, btnMusic, btnVibration)

class LayerPausePresenter;
class LayerPause final : public SwitchesView<LayerPausePresenter, LayerPauseAction> {
    KR_VIEW(KVL7, LayerPause)
};

class LayerPausePresenter final : public kr::ViewPresenterMono<LayerPausePresenter, LayerPause, LayerPauseAction> {
    KR_PRESENTER(KVL7, LayerPausePresenter)

public:
    // Shows the layer and pauses the race.
    using ViewPresenterMono::ShowPanel;
    void ShowPanel() override;
    // Hides the layer and resumes the race.
    void HidePanel() override;
    void Execute(LayerPauseAction action, kr::Object* sender) override;
};

}  // namespace KVL7
