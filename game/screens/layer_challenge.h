#pragma once
// LayerChallenge: the overview of a challenge run, its nine steps with the ones won ticked
// and the one to play lit. It starts a run (for powers), continues the one under way, or
// collects the diamonds of a run that has ended. Opened from the home page, and first of
// all at start-up while a reward waits.
#include <array>

#include "game/data/challenge_run.h"
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerChallengeAction, btnClose, btnGo, btnContinue, btnGet)

class LayerChallengePresenter;
class LayerChallenge final : public ScreenView<LayerChallengePresenter, LayerChallengeAction> {
    KR_VIEW(KVL7, LayerChallenge)

public:
    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
    // The steps and the one button that fits the run's state.
    void RefreshView();
};

class LayerChallengePresenter final
    : public kr::ViewPresenterMono<LayerChallengePresenter, LayerChallenge, LayerChallengeAction> {
    KR_PRESENTER(KVL7, LayerChallengePresenter)

public:
    static constexpr const std::array<int, 8>& rewards = kr::ChallengeRun::REWARDS;

    // For the scene's first screen: whether an ended run's reward waits, and the layer
    // shown on its own (no page under it) to collect it; false when it cannot be made.
    static bool RewardWaiting() { return kr::ChallengeRun::RewardWaiting(); }
    static bool ShowFirst();

    void Execute(LayerChallengeAction action, kr::Object* sender) override;
    // Pays the run's diamonds and ends it.
    void Reward();

private:
    void Go();
    void Continue();
    void BackHome();
};

}  // namespace KVL7
