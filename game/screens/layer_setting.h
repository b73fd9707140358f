#pragma once
// The settings layer, over the home page: the sound, music and vibration switches and the
// steering sensitivity.
#include "game/screens/settings_switches.h"
#include "game/ui/view_mono.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerSettingAction, btnClose, btnHome, btnContinue, btnVolume, btnMusic, btnVibration)

class LayerSettingPresenter;
class LayerSetting final : public SwitchesView<LayerSettingPresenter, LayerSettingAction> {
    KR_VIEW(KVL7, LayerSetting)
};

class LayerSettingPresenter final
    : public kr::ViewPresenterMono<LayerSettingPresenter, LayerSetting, LayerSettingAction> {
    KR_PRESENTER(KVL7, LayerSettingPresenter)

public:
    void Execute(LayerSettingAction action, kr::Object* sender) override;
};

}  // namespace KVL7
