#pragma once
// LayerResultNormalSuccess: the won race's payout (normal, diamond and boss levels). It
// lists the reward; Continue pays it, the video button pays the main amount times
// doubleCount. The reward is written to the store the moment a payout starts, together
// with the advance to the next level, and the coin or diamond fly-in then only shows it:
// a game closed during the fly-in keeps what was earned, and nothing can pay it twice.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class LevelResult;
}

namespace KVL7 {

KR_ACTIONS(LayerResultNormalSuccessAction, btnContinue, btnAds)

class LayerResultNormalSuccessPresenter;
class LayerResultNormalSuccess final : public ScreenView<LayerResultNormalSuccessPresenter, LayerResultNormalSuccessAction> {
    KR_VIEW(KVL7, LayerResultNormalSuccess)

public:
    static constexpr float CONTINUE_DELAY = 2.0f;

    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
    void EnableButtons(bool enable);
    void ShowButtonContinue();
};

class LayerResultNormalSuccessPresenter final
    : public kr::ViewPresenterMono<LayerResultNormalSuccessPresenter, LayerResultNormalSuccess,
                                   LayerResultNormalSuccessAction> {
    KR_PRESENTER(KVL7, LayerResultNormalSuccessPresenter)

public:
    bool isRewarded = false;

    using ViewPresenterMono::ShowPanel;
    void ShowPanel() override;
    void Execute(LayerResultNormalSuccessAction action, kr::Object* sender) override;

    // The payout; a second call while one has started pays nothing.
    void Reward(bool doubled);
    // Races the level the payout moved on to: loads "SceneTest" on it.
    void NextLevel();

    // The race result shown (the race controller's); null outside a race.
    static const kr::LevelResult* Result();
};

}  // namespace KVL7
