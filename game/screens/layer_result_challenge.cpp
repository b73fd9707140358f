/*
 * Shows the outcome of a challenge step and moves the run on. After a win the next step is loaded,
 * or the run is completed on the last one; after a loss the rider spends a chance to revive or
 * ends the run. The stored challenge index, chances and state carry this across scene loads, so
 * they are written before a load is asked for.
 */
#include "game/screens/layer_result_challenge.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/challenge_run.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/layer_result_normal_failed.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerResultChallengeSuccess);
KR_REGISTER_PRESENTER(KVL7, LayerResultChallengeSuccessPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, LayerResultChallengeFailed);
KR_REGISTER_PRESENTER(KVL7, LayerResultChallengeFailedPresenter);

namespace KVL7 {

using namespace kr;

namespace {
// Steps are indexed from 0, so the last index is one less than their number.
constexpr int kLastChallenge = LevelData::CHALLENGE_COUNT - 1;
// One challenge step's share of the progress bar.
constexpr float kStepFill = 0.111f;

// A run that has ended leaves the challenge steps: the scene loads on the progression level,
// with the challenge layer first when a reward waits.
void EndRun() {
    RunManager::SetCurrentLevel(nullptr);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}
}  // namespace

void LayerResultChallengeSuccess::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::RESULT);
    RequireWidgets({"txtLevel", "txtTip", "btnContinue"});
}

void LayerResultChallengeSuccess::ShowPanel() {
    ViewMonoBase::ShowPanel();
    const int index = LevelData::ChallengeIndex();
    // Capped, so an index past the end still shows the last step's number.
    UpdateText("txtLevel", fmt::format("LEVEL-{0}", std::min(index, kLastChallenge) + 1));
    // Before the last step the tip counts down from 8: index 2 shows "LEVEL-3" with 8 - 2 = 6
    // levels left.
    if (index >= kLastChallenge)
        UpdateText("txtTip", "All levels cleared: the ultimate prize is yours");
    else
        UpdateText("txtTip", fmt::format("{0} Levels left for the ultimate prize", 8 - index));
}

// The action is not looked at: each button of this layer leads on to the next step.
void LayerResultChallengeSuccessPresenter::Execute(LayerResultChallengeSuccessAction, Object*) {
    HidePanel();
    NextLevel();
}

void LayerResultChallengeSuccessPresenter::NextLevel() {
    const int index = LevelData::ChallengeIndex();
    if (index < kLastChallenge) {
        // Stored before the level is fetched, because ChallengeLevel() is given no index of its
        // own.
        LevelData::SetChallengeIndex(index + 1);
        RunManager::SetCurrentLevel(&LevelData::ChallengeLevel());
        SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
        return;
    }
    // The last step won: the run is over and its reward waits on the challenge layer.
    if (!ChallengeRun::Complete()) Log::Error("challenge: the finished run could not be stored");
    // Runs even if storing failed: the error is logged and the rider still gets back to the main
    // scene.
    EndRun();
}

void LayerResultChallengeFailed::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::PAUSE);
    RequireWidgets({"txtLevel", "imgLevelProgress", "btnRevive", "btnContinue", "btnGameOver", "txtTip1", "txtTip2"});
}

void LayerResultChallengeFailed::ShowPanel() {
    ViewMonoBase::ShowPanel();
    const int index = LevelData::ChallengeIndex();
    const int chances = LevelData::ChallengeChance();
    UpdateText("txtLevel", fmt::format("LEVEL-{0}", LevelData::CurrentIndex() + 1));
    // The bar counts the steps already passed: at index 3 it is 3 * 0.111 = 0.333 full, and empty
    // on the first step.
    SetImageAmount("imgLevelProgress", float(index) * kStepFill);
    // Selects one of two layouts: revive, continue and both tips while chances remain, or game
    // over alone.
    const bool canRevive = chances > 0;
    SetButtonActive("btnRevive", canRevive);
    SetButtonActive("btnContinue", canRevive);
    SetTextActive("txtTip1", canRevive);
    SetTextActive("txtTip2", canRevive);
    SetButtonActive("btnGameOver", !canRevive);
    if (canRevive) UpdateText("txtTip2", fmt::format("{0} chances left to revive", chances));
    // Widget names count from 1 and the index from 0, so index 3 lights "imgHili4" and
    // "imgFailed4" and switches the others off. Names the layout does not have are skipped.
    for (int i = 1; i <= LevelData::CHALLENGE_COUNT; ++i) {
        const std::string n = std::to_string(i);
        for (const std::string& key : {"imgHili" + n, "imgFailed" + n})
            if (Has(key)) SetImageActive(key, i == index + 1);
    }
}

void LayerResultChallengeFailedPresenter::Execute(LayerResultChallengeFailedAction action, Object*) {
    switch (action) {
        case LayerResultChallengeFailedAction::btnRevive: {
            HidePanel();
            const int chances = LevelData::ChallengeChance();
            if (chances <= 0) return;
            // The chance is spent before the rider is revived.
            LevelData::SetChallengeChance(chances - 1);
            ReviveUser();
            break;
        }
        case LayerResultChallengeFailedAction::btnContinue:
            // Giving up on the first step puts the challenge back to idle, as no step was won;
            // from the second step on the run counts as dead.
            LevelData::SetChallengeState(LevelData::ChallengeIndex() <= 0 ? LevelData::CHALLENGE_IDLE
                                                                           : LevelData::CHALLENGE_DEAD);
            HidePanel();
            EndRun();
            break;
        case LayerResultChallengeFailedAction::btnGameOver:
            // Offered only when no chances are left; the run is dead here even on the first step.
            LevelData::SetChallengeState(LevelData::CHALLENGE_DEAD);
            EndRun();
            break;
    }
}

}  // namespace KVL7
