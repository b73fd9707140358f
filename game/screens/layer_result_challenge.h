#pragma once
// The challenge's result layers. Success moves on to the next step; failure offers a
// revive while free chances are left, then only the way out.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerResultChallengeSuccessAction, btnContinue)
KR_ACTIONS(LayerResultChallengeFailedAction, btnRevive, btnContinue, btnGameOver)

class LayerResultChallengeSuccessPresenter;
class LayerResultChallengeSuccess final
    : public ScreenView<LayerResultChallengeSuccessPresenter, LayerResultChallengeSuccessAction> {
    KR_VIEW(KVL7, LayerResultChallengeSuccess)

public:
    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
};

class LayerResultChallengeSuccessPresenter final
    : public kr::ViewPresenterMono<LayerResultChallengeSuccessPresenter, LayerResultChallengeSuccess,
                                   LayerResultChallengeSuccessAction> {
    KR_PRESENTER(KVL7, LayerResultChallengeSuccessPresenter)

public:
    void Execute(LayerResultChallengeSuccessAction action, kr::Object* sender) override;
    // The next challenge step, when there is one: it becomes the race and "SceneTest" loads.
    void NextLevel();
};

class LayerResultChallengeFailedPresenter;
class LayerResultChallengeFailed final
    : public ScreenView<LayerResultChallengeFailedPresenter, LayerResultChallengeFailedAction> {
    KR_VIEW(KVL7, LayerResultChallengeFailed)

public:
    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
};

class LayerResultChallengeFailedPresenter final
    : public kr::ViewPresenterMono<LayerResultChallengeFailedPresenter, LayerResultChallengeFailed,
                                   LayerResultChallengeFailedAction> {
    KR_PRESENTER(KVL7, LayerResultChallengeFailedPresenter)

public:
    void Execute(LayerResultChallengeFailedAction action, kr::Object* sender) override;
};

}  // namespace KVL7
