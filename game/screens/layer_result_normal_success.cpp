/*
 * Shows the won race's reward and pays it out. The view fills its texts from the run manager's
 * LevelResult, and both buttons lead to Reward, one directly and one through a video. Reward
 * commits the credit and the level advance, then passes NextLevel to the fly-in as its follow-up.
 * The presenter's isRewarded guards the payout: ShowPanel clears it and Reward sets it once a
 * result is found.
 */
#include "game/screens/layer_result_normal_success.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/platform/udk.h"
#include "game/race/level_result.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/reward_payout.h"
#include "game/screens/rewarded_video.h"
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerResultNormalSuccess);
KR_REGISTER_PRESENTER(KVL7, LayerResultNormalSuccessPresenter);

namespace KVL7 {

using namespace kr;

namespace {
// The key under which the delayed call is scheduled and cancelled; both must use the same one.
constexpr const char* kShowContinue = "ShowButtonContinue";
constexpr const char* kGold = "Atlas/CommonAtlas:icon_gold";
constexpr const char* kGem = "Atlas/CommonAtlas:icon_gem";
}  // namespace

// The pointer is borrowed from the run manager, which keeps ownership, so callers fetch it when
// needed and don't store it.
const LevelResult* LayerResultNormalSuccessPresenter::Result() {
    RunManager* rm = RunManager::get();
    return rm ? rm->result.get() : nullptr;
}

void LayerResultNormalSuccess::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::RESULT);
    RequireWidgets({"txtLevel", "PartCoin", "PartDiamond", "btnContinue", "btnAds", "imgTotalType", "imgAdsType",
                    "txtPosition", "txtCoinPosition", "txtKill", "txtCoinKill", "txtAdsCount", "txtDouble",
                    "txtTotalReward"});
}

void LayerResultNormalSuccess::ShowPanel() {
    ViewMonoBase::ShowPanel();
    const LevelResult* r = LayerResultNormalSuccessPresenter::Result();
    UpdateText("txtLevel", fmt::format("LEVEL-{0}", LevelData::CurrentIndex() + 1));
    // A missing result counts as normal, so the coin part shows, but the reward texts below are
    // then left untouched.
    const bool normal = !r || r->leveltype == LevelData::LEVELTYPE::NORMAL;
    SetPartActive("PartCoin", normal);
    SetPartActive("PartDiamond", !normal);
    SetButtonActive("btnContinue", false);
    // A call still pending from an earlier showing would bring Continue up before its two seconds
    // are over.
    CancelInvoke(kShowContinue);
    Handle<LayerResultNormalSuccess> self(this);
    Invoke(kShowContinue, CONTINUE_DELAY, [self] {
        if (LayerResultNormalSuccess* v = self.get()) v->ShowButtonContinue();
    });
    EnableButtons(true);
    if (!r) return;
    if (normal) {
        UpdateImg("imgTotalType", std::string(kGold));
        UpdateImg("imgAdsType", std::string(kGold));
        RunManager* rm = RunManager::get();
        const Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
        UpdateText("txtPosition", user ? user->StandingStr() : "");
        UpdateText("txtCoinPosition", r->standingReward);
        UpdateText("txtKill", fmt::format("x{}", r->kills));
        UpdateText("txtCoinKill", r->killReward);
        // A preview of the video payout: 300 with a doubleCount of 3 shows 900 beside "x3". Reward
        // takes the real amount from DoubleTotalReward, so the two must agree.
        UpdateText("txtAdsCount", r->totalReward * r->doubleCount);
        UpdateText("txtDouble", fmt::format("x{}", r->doubleCount));
        UpdateText("txtTotalReward", r->totalReward);
    } else {
        UpdateImg("imgTotalType", std::string(kGem));
        UpdateImg("imgAdsType", std::string(kGem));
        UpdateText("txtTotalReward", r->diamondReward);
        UpdateText("txtAdsCount", r->totalReward * r->doubleCount);
        UpdateText("txtDouble", fmt::format("x{}", r->doubleCount));
    }
}

void LayerResultNormalSuccess::EnableButtons(bool enable) {
    SetButtonInteractable("btnAds", enable);
    SetButtonInteractable("btnContinue", enable);
}

void LayerResultNormalSuccess::ShowButtonContinue() { SetButtonActive("btnContinue", true); }

void LayerResultNormalSuccessPresenter::ShowPanel() {
    // Cleared before the panel shows, since Execute ignores every press while it is set.
    isRewarded = false;
    ViewPresenterMono::ShowPanel();
}

void LayerResultNormalSuccessPresenter::Execute(LayerResultNormalSuccessAction action, Object*) {
    LayerResultNormalSuccess* v = typedView();
    if (isRewarded) return;  // a press that arrives after a payout started
    switch (action) {
        case LayerResultNormalSuccessAction::btnContinue:
            if (v) v->EnableButtons(false);
            Reward(false);
            break;
        case LayerResultNormalSuccessAction::btnAds: {
            if (!VideoReadyOrToast("")) return;
            // Both buttons go off, so Continue can't pay the plain amount while the video is up.
            if (v) v->EnableButtons(false);
            Handle<LayerResultNormalSuccessPresenter> self(this);
            UDK::showVideo(
                "",
                [self](const std::string&) {
                    if (LayerResultNormalSuccessPresenter* p = self.get()) p->Reward(true);
                },
                [self](const std::string&) {
                    // The buttons return after a failed video only if nothing has been paid; once
                    // a payout has started they stay off until the next scene.
                    LayerResultNormalSuccessPresenter* p = self.get();
                    if (!p || p->isRewarded) return;
                    if (LayerResultNormalSuccess* view = p->typedView()) view->EnableButtons(true);
                });
            break;
        }
    }
}

void LayerResultNormalSuccessPresenter::Reward(bool doubled) {
    if (isRewarded) return;
    const LevelResult* r = Result();
    if (!r) {
        Log::Error("result: no race result to pay out");
        return;
    }
    // Set before the commit and not cleared when the commit fails, so one showing makes at most
    // one attempt. A missing result returns earlier and leaves it false.
    isRewarded = true;
    if (LayerResultNormalSuccess* v = typedView()) v->EnableButtons(false);
    const int amount = doubled ? r->DoubleTotalReward() : r->totalReward;
    const bool normal = r->leveltype == LevelData::LEVELTYPE::NORMAL;
    // Both balances are read before the credit because the fly-in takes the old balance and the
    // amount: 500 coins with 120 paid passes 500 and 120.
    const int coinsBefore = GameSettings::CountCoin();
    const int diamondsBefore = GameSettings::CountDiamond();
    // Credit first, with the move to the next level, in one commit; then show it.
    const bool paid = CommitTogether("result", [&] {
        // Doubling touches only the main amount. On a normal level that is the coins, while its
        // diamonds and powers are paid once; on other levels it is the diamonds.
        if (normal) {
            if (r->diamondReward > 0) GameSettings::AddCountDiamond(r->diamondReward);
            GameSettings::AddCountPower(r->powers);
            GameSettings::AddCountCoin(amount);
        } else {
            GameSettings::AddCountDiamond(amount);
        }
        LevelData::SetCurrentIndex(LevelData::CurrentIndex() + 1);
    });
    Handle<LayerResultNormalSuccessPresenter> self(this);
    // Runs after the fly-in or straight after a failed commit, and does nothing if the presenter
    // is gone by then.
    auto next = [self] {
        if (LayerResultNormalSuccessPresenter* p = self.get()) p->NextLevel();
    };
    if (!paid) {
        next();  // the same level again: nothing was paid, nothing is shown as paid
        return;
    }
    Log::Info("result: paid {} {}{}, level index now {}", amount, normal ? "coins" : "diamonds",
              doubled ? " (video)" : "", LevelData::CurrentIndex());
    if (normal)
        FlyIn<ToastCoinsReceivedPresenterR>(coinsBefore, amount, next);
    else
        FlyIn<ToastDiamondReceivedPresenterR>(diamondsBefore, amount, next);
}

// Reads the index afresh, so one path serves both outcomes: a payout at index 4 races level 5, a
// failed commit races 4 again. The level is set before the load so that the new scene starts on
// it.
void LayerResultNormalSuccessPresenter::NextLevel() {
    RunManager::SetCurrentLevel(&RunManager::ProgressionLevel(LevelData::CurrentIndex()));
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}

}  // namespace KVL7
