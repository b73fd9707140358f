#pragma once
// PageChallenge: the start page of the race scene when the loaded race is a challenge step,
// in place of the home page. It shows where the run stands among its nine steps and starts
// the step, or leaves the run for later and goes home.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(PageChallengeAction, btnStartGame, btnHome)

class PageChallengePresenter;
class PageChallenge final : public ScreenView<PageChallengePresenter, PageChallengeAction> {
    KR_VIEW(KVL7, PageChallenge)

public:
    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
};

class PageChallengePresenter final
    : public kr::ViewPresenterMono<PageChallengePresenter, PageChallenge, PageChallengeAction> {
    KR_PRESENTER(KVL7, PageChallengePresenter)

public:
    // For the scene's first screen: whether the loaded race is a challenge step, whose
    // start page this is.
    static bool IsStartPage();

    void Execute(PageChallengeAction action, kr::Object* sender) override;
    void StartGame();
};

}  // namespace KVL7
