#pragma once
// LayerResultNormalFailed: the lost race (normal, diamond and boss levels). It counts 8
// seconds down on unscaled time: Continue appears with 4 left and the same level reloads
// at 0. The revive button ("REVENGE", or "CONTINUE" after a crash into traffic or on a
// level without opponents) puts the user back on the road after a rewarded video; the
// countdown waits while the video plays.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerResultNormalFailedAction, btnRevenge, btnContinue)

class LayerResultNormalFailedPresenter;
class LayerResultNormalFailed final : public ScreenView<LayerResultNormalFailedPresenter, LayerResultNormalFailedAction> {
    KR_VIEW(KVL7, LayerResultNormalFailed)

public:
    static constexpr float COUNTDOWN_TIME = 8.0f;
    // Continue shows once the countdown is below this.
    static constexpr float CONTINUE_AT = 4.0f;

    float countdownTime = COUNTDOWN_TIME;
    bool isPaused = false;

    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
    void Update() override;

    void EnableButtons(bool enable);
    void Pause(bool pause);

private:
    bool mReloading = false;
};

class LayerResultNormalFailedPresenter final
    : public kr::ViewPresenterMono<LayerResultNormalFailedPresenter, LayerResultNormalFailed,
                                   LayerResultNormalFailedAction> {
    KR_PRESENTER(KVL7, LayerResultNormalFailedPresenter)

public:
    void Execute(LayerResultNormalFailedAction action, kr::Object* sender) override;
};

// Hides the racing layer, shows the revive layer and puts the user's racer back on the road.
void ReviveUser();

}  // namespace KVL7
