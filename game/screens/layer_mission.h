#pragma once
// The mission layer, opened from the home page: what a race asks of the rider (knock rivals
// off, take ramps and pads, collect diamonds, shoot boxes, clear barriers). Continue goes
// racing; close goes back to the home page.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerMissionAction, btnClose, btnHome, btnContinue)

class LayerMissionPresenter;
class LayerMission final : public ScreenView<LayerMissionPresenter, LayerMissionAction> {
    KR_VIEW(KVL7, LayerMission)

public:
    void InitPanel() override;
};

class LayerMissionPresenter final
    : public kr::ViewPresenterMono<LayerMissionPresenter, LayerMission, LayerMissionAction> {
    KR_PRESENTER(KVL7, LayerMissionPresenter)

public:
    void Execute(LayerMissionAction action, kr::Object* sender) override;
};

}  // namespace KVL7
