/*
 * Shows the stored challenge run and carries out the layer's buttons. The view keeps no copy of
 * the run: RefreshView reads step and state from LevelData each time, so it must be called again
 * after anything changes them. The presenter's Execute sends each button to its method. Go pays
 * the entry and falls through to Continue, which loads the step's level; Reward collects the
 * winnings, and BackHome leaves the layer.
 */
#include "game/screens/layer_challenge.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/event_id.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_racing.h"
#include "game/screens/page_home.h"
#include "game/ui/img_toast.h"
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerChallenge);
KR_REGISTER_PRESENTER(KVL7, LayerChallengePresenter);

namespace KVL7 {

using namespace kr;

namespace {
constexpr const char* kNoPowers = "Not enough Powers!";

void RefreshTitleBar() {
    // Without a message controller the title bar simply keeps its old figures.
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
}
}  // namespace

void LayerChallenge::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::PAUSE);
    RequireWidgets({"btnClose", "btnGo", "btnContinue", "btnGet", "txtReward", "txtChance"});
    // Step widgets are numbered from 1, while the stored index counts the steps won from 0.
    for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n)
        RequireWidgets({"imgGet" + std::to_string(n), "imgHili" + std::to_string(n)});
}

void LayerChallenge::ShowPanel() {
    ViewMonoBase::ShowPanel();
    RefreshView();
}

void LayerChallenge::RefreshView() {
    const int index = LevelData::ChallengeIndex();
    const int state = LevelData::ChallengeState();
    for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n) {
        const std::string step = std::to_string(n);
        // With two steps won, imgGet1 and imgGet2 show and imgHili3 marks the step to ride next. A
        // dead run has no next step, so nothing is highlighted.
        SetImageActive("imgGet" + step, n <= index);
        SetImageActive("imgHili" + step, n == index + 1 && state != LevelData::CHALLENGE_DEAD);
    }
    // The three states each show a different button: enter when idle, ride on while going, collect
    // once dead.
    SetButtonActive("btnGo", state == LevelData::CHALLENGE_IDLE);
    SetButtonActive("btnContinue", state == LevelData::CHALLENGE_GOING);
    SetButtonActive("btnGet", state == LevelData::CHALLENGE_DEAD);
    // What the run has won so far, and the revives it has left while it goes on.
    UpdateText("txtReward", ChallengeRun::RewardFor(index));
    SetTextActive("txtChance", state == LevelData::CHALLENGE_GOING);
    if (state == LevelData::CHALLENGE_GOING)
        UpdateText("txtChance", fmt::format("{0} chances left to revive", LevelData::ChallengeChance()));
}

bool LayerChallengePresenter::ShowFirst() {
    LayerChallengePresenter* layer = Instance();
    if (!layer) {
        Log::Error("LayerChallenge: the challenge layer could not be made");
        return false;
    }
    layer->ShowPanel();
    return true;
}

void LayerChallengePresenter::Execute(LayerChallengeAction action, Object*) {
    switch (action) {
        case LayerChallengeAction::btnClose: BackHome(); break;
        case LayerChallengeAction::btnGo: Go(); break;
        case LayerChallengeAction::btnContinue: Continue(); break;
        case LayerChallengeAction::btnGet:
            Reward();
            // Redraws from the store whether or not the payment went through, so the buttons match
            // the run as it now stands.
            if (LayerChallenge* v = typedView()) v->RefreshView();
            break;
    }
}

void LayerChallengePresenter::Go() {
    // The layer is hidden before anything is checked, so each failure below has to call BackHome
    // or the player is left without a page.
    HidePanel();
    if (GameSettings::CountPower() < ChallengeRun::ENTRY_POWERS) {
        // Nothing else is on screen: back to the home page, where races earn powers.
        ImgToast::CreateToast(kNoPowers, 1.5f, 0.5f);
        BackHome();
        return;
    }
    // Enter takes the powers and stores the run, so it must succeed before Continue loads a
    // challenge level.
    if (!ChallengeRun::Enter()) {
        Log::Error("LayerChallenge: the run could not be stored; no powers were taken");
        BackHome();
        return;
    }
    Log::Info("LayerChallenge: a run begins, {} powers left", GameSettings::CountPower());
    Continue();
}

void LayerChallengePresenter::Continue() {
    // Set before the reload, so that the scene comes up with the challenge level already in place.
    RunManager::SetCurrentLevel(&LevelData::ChallengeLevel());
    ReloadActiveScene();
}

void LayerChallengePresenter::BackHome() {
    HidePanel();
    // The home page starts the race behind it: that must be the progression level.
    if (RunManager::IsChallengeLevel()) {
        // Null selects the stored progression level. The scene has to load again because the one
        // behind the layer was built for the challenge.
        RunManager::SetCurrentLevel(nullptr);
        SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
        return;
    }
    if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
}

void LayerChallengePresenter::Reward() {
    // Steps and balance are read before Collect changes the store; the log and the toast need the
    // old figures. With 100 diamonds and a reward of 30 the toast gets 100 and 30.
    const int steps = LevelData::ChallengeIndex();
    const int before = GameSettings::CountDiamond();
    const int amount = ChallengeRun::Collect();
    // Only a negative amount is a failure. Zero is a valid reward that skips the toast and
    // refreshes the title bar directly.
    if (amount < 0) {
        Log::Error("LayerChallenge: the reward could not be stored; it waits to be collected again");
        return;
    }
    Log::Info("LayerChallenge: paid {} diamonds for {} steps won", amount, steps);
    ToastDiamondReceivedPresenter* toast = amount > 0 ? ToastDiamondReceivedPresenter::Instance() : nullptr;
    if (!toast) {
        RefreshTitleBar();
        return;
    }
    // Already paid: the fly-in only shows it, and the title bar catches up when it lands.
    toast->ShowPanel(before, amount, [] { RefreshTitleBar(); });
}

}  // namespace KVL7
