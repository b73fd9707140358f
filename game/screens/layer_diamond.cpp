/*
 * Trades a rewarded video for a fixed number of diamonds. A press on btnGet disables the button
 * and starts the video; the reward callback runs Reward, which commits the diamonds and then
 * starts the fly-in. The button comes back by just one path: from the close callback if no reward
 * came, otherwise from Reward.
 */
#include "game/screens/layer_diamond.h"

#include <memory>

#include "engine/core/log.h"
#include "game/data/game_settings.h"
#include "game/platform/udk.h"
#include "game/screens/reward_payout.h"
#include "game/screens/rewarded_video.h"
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerDiamond);
KR_REGISTER_PRESENTER(KVL7, LayerDiamondPresenter);

namespace KVL7 {

using namespace kr;

void LayerDiamond::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::HELP);
    RequireWidgets({"btnGet"});
}

// The argument is the state to set: true makes the button usable, false blocks it.
void LayerDiamond::DisableButton(bool enable) { SetButtonInteractable("btnGet", enable); }

void LayerDiamondPresenter::Execute(LayerDiamondAction action, Object*) {
    switch (action) {
        case LayerDiamondAction::btnGet: {
            if (!VideoReadyOrToast(VIDEO_PAGE)) return;
            if (LayerDiamond* v = typedView()) v->DisableButton(false);
            Handle<LayerDiamondPresenter> self(this);
            auto rewarded = std::make_shared<bool>(false);
            UDK::showVideo(
                VIDEO_PAGE,
                [self, rewarded](const std::string&) {
                    *rewarded = true;
                    if (LayerDiamondPresenter* p = self.get()) p->Reward();
                },
                // A video closed without its reward gives the button back.
                [self, rewarded](const std::string&) {
                    // Once rewarded, the button is Reward's to give back; doing it here would
                    // allow a press during the fly-in.
                    if (*rewarded) return;
                    if (LayerDiamondPresenter* p = self.get())
                        if (LayerDiamond* v = p->typedView()) v->DisableButton(true);
                });
            break;
        }
        case LayerDiamondAction::btnClose:
        case LayerDiamondAction::btnHome: HidePanel(); break;
    }
}

void LayerDiamondPresenter::Reward() {
    const int before = GameSettings::CountDiamond();
    Handle<LayerDiamond> view(typedView());
    // Used on both outcomes: at once when the commit fails, or handed to the fly-in when it
    // succeeds.
    auto again = [view] {
        if (LayerDiamond* v = view.get()) v->DisableButton(true);
    };
    if (!CommitTogether("free diamonds", [] { GameSettings::AddCountDiamond(REWARD_DIAMOND); })) {
        again();
        return;
    }
    Log::Info("free diamonds: {} from a video", REWARD_DIAMOND);
    FlyIn<ToastDiamondReceivedPresenter>(before, REWARD_DIAMOND, again);
}

}  // namespace KVL7
