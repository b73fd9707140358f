/*
 * Shows the challenge run's progress and starts its current step. ShowPanel reads the step index
 * and the chances from LevelData and the reward from ChallengeRun, so each showing is current.
 * Starting hands over to the racing layer; going home drops the challenge as the current level and
 * reloads the scene.
 */
#include "game/screens/page_challenge.h"

#include "engine/core/log.h"
#include "game/data/challenge_run.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_racing.h"
#include "game/screens/screen_opener.h"

KR_REGISTER_COMPONENT_IN(KVL7, PageChallenge);
KR_REGISTER_PRESENTER(KVL7, PageChallengePresenter);

namespace KVL7 {

using namespace kr;

namespace {
// One step's share of the progress bar.
constexpr float kStepFill = 0.111f;
}  // namespace

void PageChallenge::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::ROOT);
    RequireWidgets({"btnStartGame", "btnHome", "imgLevelProgress", "txtLevel", "txtReward", "txtChance"});
    // The highlight images are numbered from 1, while the step index counts from 0.
    for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n) RequireWidgets({"imgHili" + std::to_string(n)});
}

void PageChallenge::ShowPanel() {
    ViewMonoBase::ShowPanel();
    const int index = LevelData::ChallengeIndex();
    // The index equals the steps already won: at index 3 the bar fills to 0.333 and only imgHili4
    // lights up.
    SetImageAmount("imgLevelProgress", float(index) * kStepFill);
    for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n) SetImageActive("imgHili" + std::to_string(n), n == index + 1);
    UpdateText("txtLevel", fmt::format("LEVEL-{0}", index + 1));
    // What winning this step brings the run to.
    UpdateText("txtReward", ChallengeRun::RewardFor(index + 1));
    UpdateText("txtChance", fmt::format("{0} chances left to revive", LevelData::ChallengeChance()));
}

bool PageChallengePresenter::IsStartPage() { return RunManager::IsChallengeLevel(); }

void PageChallengePresenter::Execute(PageChallengeAction action, Object*) {
    switch (action) {
        case PageChallengeAction::btnStartGame: StartGame(); break;
        case PageChallengeAction::btnHome:
            // The run stays under way; the home page races the progression level.
            RunManager::SetCurrentLevel(nullptr);
            // The level is cleared before the reload, since IsStartPage would otherwise choose
            // this page again.
            HidePanel();
            ReloadActiveScene();
            break;
    }
}

void PageChallengePresenter::StartGame() {
    RunManager* rm = RunManager::get();
    // Checked before anything is hidden, so without a race the page stays up.
    if (!rm) {
        Log::Error("PageChallenge: no race in this scene to start");
        return;
    }
    rm->StartRunning();
    HidePanel();
    OpenScreen("KVL7.LayerRacingPresenter", -1, "PageChallenge", "the racing layer");
}

}  // namespace KVL7
