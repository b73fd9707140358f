#pragma once
// The free-diamond layer, over the garage screens when the diamonds do not cover an unlock:
// a rewarded video gives 50 diamonds. They are stored the moment the reward arrives and the
// fly-in then shows them; the button waits for the fly-in (or for a video closed without a
// reward) before it takes another press. Closing the layer leaves the screen below as it was.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerDiamondAction, btnClose, btnHome, btnGet)

class LayerDiamondPresenter;
class LayerDiamond final : public ScreenView<LayerDiamondPresenter, LayerDiamondAction> {
    KR_VIEW(KVL7, LayerDiamond)

public:
    void InitPanel() override;
    void DisableButton(bool enable);
};

class LayerDiamondPresenter final
    : public kr::ViewPresenterMono<LayerDiamondPresenter, LayerDiamond, LayerDiamondAction> {
    KR_PRESENTER(KVL7, LayerDiamondPresenter)

public:
    static constexpr int REWARD_DIAMOND = 50;
    static constexpr const char* VIDEO_PAGE = "";

    void Execute(LayerDiamondAction action, kr::Object* sender) override;
    // Stores the video's diamonds and flies them in.
    void Reward();
};

}  // namespace KVL7
