#pragma once
// LayerRevive: shown when the user's racer is back on the road after a revive; its start
// button sets the race going again and brings the racing layer back.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerReviveAction, btnStartGame, btnHome)

class LayerRevivePresenter;
class LayerRevive final : public ScreenView<LayerRevivePresenter, LayerReviveAction> {
    KR_VIEW(KVL7, LayerRevive)

public:
    void InitPanel() override;
};

class LayerRevivePresenter final : public kr::ViewPresenterMono<LayerRevivePresenter, LayerRevive, LayerReviveAction> {
    KR_PRESENTER(KVL7, LayerRevivePresenter)

public:
    void Execute(LayerReviveAction action, kr::Object* sender) override;
    void StartGame();
};

}  // namespace KVL7
