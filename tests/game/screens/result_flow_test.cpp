// Results and revive through the real race scene: the race ends, the racing layer waits two
// seconds and opens the result layer, a finger presses its buttons, the scripted ad service
// answers, and the wallet and level are read back from the store.
#include "engine/core/scene_manager.h"
#include "game/race/level_result.h"
#include "game/core/runner_const.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_challenge.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"
#include "game/screens/layer_revive.h"
#include "game/screens/rewarded_video.h"
#include "game/ui/reward_toast.h"
#include "tests/game/screens/screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;
using LT = LevelData::LEVELTYPE;

// Plays a level to its end and follows what comes after: the result layer, its buttons, the ad and
// then the reload or the revive. The tests set the scripted ad service and the challenge store
// first, then start the level, end it with Win or Die and wait for the layer. Payment is judged by
// the difference between two readings of the wallet, the first taken once the layer is up and
// before the paying press. Several tests press twice, leave early or hold a video open, to show
// that a reward is paid once or not at all.
class ResultFlow : public ScreensTest {
protected:
    // Wins the level and waits for the success layer and its Continue button.
    void WinAndWaitForContinue() {
        Win();
        // Two waits are needed, since the layer can be open before its Continue button is on
        // screen.
        ASSERT_TRUE(RunUntil([] { return Shown<LayerResultNormalSuccessPresenter>(); }, 3 * kSecond));
        ASSERT_TRUE(RunUntil([] { return ButtonOnScreen("btnContinue") != nullptr; }, 3 * kSecond));
    }
    // Returns a copy, which stays valid when the reload replaces the manager. The race must have
    // ended, as the pointer is dereferenced.
    LevelResult Result() const { return *Manager()->result; }
};

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct PayoutCase {
    const char* name;
    LT type;
    bool video;
};

class Payouts : public ResultFlow, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payouts, AWinPaysTheResultOnceAndOpensTheNextLevel) {
    const PayoutCase& c = GetParam();
    const int level = FirstLevelOfType(c.type);
    // A negative index would mean that no level of this type was found.
    ASSERT_GE(level, 0);
    ASSERT_TRUE(StartLevel(level));
    WinAndWaitForContinue();
    const LevelResult r = Result();
    // Read after the win and before the press, so the differences below hold only what the press
    // pays.
    const Wallet before = ReadWallet();
    ASSERT_TRUE(Press(c.video ? "btnAds" : "btnContinue"));
    ASSERT_TRUE(RunUntilReloaded(20 * kSecond));
    const Wallet after = ReadWallet();
    // A video changes only this main amount. On a normal level the diamonds and powers are the
    // same with or without it.
    const int main = c.video ? r.DoubleTotalReward() : r.totalReward;
    if (c.type == LT::NORMAL) {
        EXPECT_EQ(after.coins - before.coins, main);
        EXPECT_EQ(after.diamonds - before.diamonds, r.diamondReward);
        EXPECT_EQ(after.powers - before.powers, r.powers);
    } else {
        EXPECT_EQ(after.coins, before.coins) << "only diamonds on a " << c.name << " level";
        EXPECT_EQ(after.powers, before.powers);
        // Here the main amount is paid in diamonds, not coins, and the other two counts stay as
        // they were.
        EXPECT_EQ(after.diamonds - before.diamonds, main);
    }
    if (c.type == LT::BOSS) {
        // Boss pay is a fixed amount, taken once with Continue and doubleCount times with the
        // video.
        EXPECT_EQ(main, (c.video ? r.doubleCount : 1) * RunnerConst::BOSS_REWARD_DIAMOND);
    }
    EXPECT_EQ(LevelData::CurrentIndex(), level + 1);
    // Addresses are compared, so the manager must point at the very level object that
    // ProgressionLevel returns, not at an equal one.
    EXPECT_EQ(RunManager::level, &RunManager::ProgressionLevel(level + 1));
    EXPECT_EQ(Manager()->level, &RunManager::ProgressionLevel(level + 1));
}

INSTANTIATE_TEST_SUITE_P(ByLevelType, Payouts,
                         ::testing::Values(PayoutCase{"Normal", LT::NORMAL, false}, PayoutCase{"NormalVideo", LT::NORMAL, true},
                                           PayoutCase{"Diamond", LT::DIAMOND, false}, PayoutCase{"Boss", LT::BOSS, false},
                                           PayoutCase{"BossVideo", LT::BOSS, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultFlow, TheRewardIsInTheStoreBeforeTheFlyInEndsAndASecondPressPaysNothing) {
    ASSERT_TRUE(StartLevel(0));
    WinAndWaitForContinue();
    const LevelResult r = Result();
    const Wallet before = ReadWallet();
    ASSERT_TRUE(Press("btnContinue"));
    // The fly-in is still playing: a game closed now keeps what was earned.
    ASSERT_TRUE(Shown<ToastCoinsReceivedPresenterR>());
    // Checked without running a frame after the press: payment and level step come first, the
    // animation after.
    EXPECT_EQ(GameSettings::CountCoin() - before.coins, r.totalReward);
    EXPECT_EQ(LevelData::CurrentIndex(), 1);
    // More presses while it plays, and a press that arrives through the presenter itself.
    Press("btnContinue");
    // The results of these presses are not checked. Whether they land or are refused, the wallet
    // must not move again.
    Press("btnAds");
    LayerResultNormalSuccessPresenter::Instance()->Reward(true);
    ASSERT_TRUE(RunUntilReloaded(20 * kSecond));
    EXPECT_EQ(GameSettings::CountCoin() - before.coins, r.totalReward);
    EXPECT_EQ(GameSettings::CountPower() - before.powers, r.powers);
    EXPECT_EQ(LevelData::CurrentIndex(), 1);
}

TEST_F(ResultFlow, AVideoClosedWithoutRewardGrantsNothingAndTheButtonsWorkAgain) {
    ads->SetOutcome(ScriptedAds::Outcome::Closed);
    ASSERT_TRUE(StartLevel(0));
    WinAndWaitForContinue();
    const Wallet before = ReadWallet();
    ASSERT_TRUE(Press("btnAds"));
    Frames(5);
    // The video did play once, so the unchanged coins come from its outcome and not from a missing
    // ad.
    EXPECT_EQ(ads->shown(), 1);
    EXPECT_EQ(GameSettings::CountCoin(), before.coins);
    EXPECT_TRUE(Interactable("btnAds"));
    EXPECT_TRUE(Interactable("btnContinue"));
    EXPECT_TRUE(Shown<LayerResultNormalSuccessPresenter>());
    ASSERT_TRUE(Press("btnContinue"));
    ASSERT_TRUE(RunUntilReloaded(20 * kSecond));
    // A closed video must not use up the result: Continue still pays it.
    EXPECT_GT(GameSettings::CountCoin(), before.coins);
}

TEST_F(ResultFlow, WithoutAVideoTheVideoButtonShowsTheNoVideoToast) {
    ads->SetReady(false);
    ASSERT_TRUE(StartLevel(0));
    WinAndWaitForContinue();
    ASSERT_TRUE(Press("btnAds"));
    // The service is never asked to show anything when it is not ready.
    EXPECT_EQ(ads->shown(), 0);
    bool toast = false;
    // Looks through all toasts, because the one wanted is known only by its message.
    for (ImgToast* t : GameObject::FindObjectsOfType<ImgToast>()) toast |= t->txtMessage == NO_VIDEO_MESSAGE;
    EXPECT_TRUE(toast);
    EXPECT_TRUE(Interactable("btnAds"));
}

TEST_F(ResultFlow, AVideoEndingAfterTheScreenWasLeftTouchesNothing) {
    // With -1 the video does not end by itself; it stays open until Deliver is called.
    ads->SetFrames(-1);
    ASSERT_TRUE(StartLevel(0));
    WinAndWaitForContinue();
    const Wallet before = ReadWallet();
    ASSERT_TRUE(Press("btnAds"));
    // Leaves the result screen while the video's answer is still due.
    SceneManager::LoadScene("SceneTest");
    Frames(2);
    ASSERT_TRUE(ads->Deliver());
    Frames(2);
    // The outcome was left at its default, which pays in the video cases of Payouts. The coins
    // stay unchanged here because the screen that asked is gone.
    EXPECT_EQ(GameSettings::CountCoin(), before.coins);
    EXPECT_EQ(LevelData::CurrentIndex(), 0);
}

TEST_F(ResultFlow, AFailedLevelShowsContinueAfterFourSecondsAndReloadsItAfterEight) {
    ASSERT_TRUE(StartLevel(0));
    Die();
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultNormalFailedPresenter>(); }, 3 * kSecond));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the race stands still behind the layer";
    EXPECT_EQ(ButtonOnScreen("btnContinue"), nullptr);
    // Counted from the layer's opening: no button at 3 seconds, the button just after 4, and the
    // reload within the 5 seconds that follow. The countdown has to run although the time scale is
    // 0.
    Frames(3 * kSecond);
    EXPECT_EQ(ButtonOnScreen("btnContinue"), nullptr);
    Frames(kSecond + 5);
    EXPECT_NE(ButtonOnScreen("btnContinue"), nullptr);
    ASSERT_TRUE(RunUntilReloaded(5 * kSecond));
    EXPECT_EQ(Manager()->level, &RunManager::ProgressionLevel(0));
    EXPECT_EQ(LevelData::CurrentIndex(), 0);
}

TEST_F(ResultFlow, AVideoOnTheFailedLayerPausesTheCountdownUntilItCloses) {
    ads->SetOutcome(ScriptedAds::Outcome::Closed);
    ads->SetFrames(-1);
    ASSERT_TRUE(StartLevel(0));
    Die();
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultNormalFailedPresenter>(); }, 3 * kSecond));
    ASSERT_TRUE(Press("btnRevenge"));
    LayerResultNormalFailed* view = LayerResultNormalFailedPresenter::Instance()->typedView();
    // Taken while the video is open, as the value at which the countdown must stand still.
    const float left = view->countdownTime;
    Handle<RunManager> race(Manager());
    // Longer than the whole countdown of eight seconds, so one that kept running would have
    // reloaded the level by now.
    Frames(12 * kSecond);
    EXPECT_EQ(view->countdownTime, left);
    // The handle was made from this race's manager and would come up empty if a reload had
    // destroyed it.
    EXPECT_TRUE(race.get()) << "no reload while the video plays";
    EXPECT_FALSE(Interactable("btnRevenge"));
    ASSERT_TRUE(ads->Deliver());
    // The buttons come back with the answer itself, before another frame runs.
    EXPECT_TRUE(Interactable("btnRevenge"));
    Frames(kSecond);
    EXPECT_LT(view->countdownTime, left);
}

TEST_F(ResultFlow, ARevivePutsTheUserBackWithFullBloodAndTheRaceRunsAgain) {
    ASSERT_TRUE(StartLevel(0));
    Frames(kSecond);
    Die();
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultNormalFailedPresenter>(); }, 3 * kSecond));
    // Noted before the revive moves the user, to measure the step back from the place of the fall.
    const float lyingAt = User()->transform()->position().z;
    ASSERT_TRUE(Press("btnRevenge"));
    ASSERT_TRUE(RunUntil([] { return Shown<LayerRevivePresenter>(); }, kSecond));
    EXPECT_FALSE(Shown<LayerResultNormalFailedPresenter>());
    EXPECT_FALSE(Shown<LayerRacingPresenter>());
    EXPECT_EQ(User()->blood, User()->savedBlood);
    EXPECT_NEAR(User()->transform()->position().z, lyingAt - 10.0f, 0.5f) << "back on the road just behind the fall";
    // The user waits in IDLE after the revive. Only the start button sets the race going again.
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
    ASSERT_TRUE(Press("btnStartGame"));
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    EXPECT_TRUE(Shown<LayerRacingPresenter>());
    EXPECT_FALSE(Shown<LayerRevivePresenter>());
    const float z = User()->transform()->position().z;
    Frames(kSecond);
    // More than ten units in one second carries the user past the place of the fall, so the race
    // really runs.
    EXPECT_GT(User()->transform()->position().z, z + 10.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ResultFlow, AChallengeLossWithoutChancesOffersOnlyGameOver) {
    LevelData::SetChallengeIndex(2);
    LevelData::SetChallengeChance(0);
    ASSERT_TRUE(StartLevel(0));
    RunManager::level = &LevelData::ChallengeLevel();  // the race is a challenge step from here
    Die();
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultChallengeFailedPresenter>(); }, 3 * kSecond));
    EXPECT_FALSE(Shown<LayerResultNormalFailedPresenter>());
    EXPECT_NE(ButtonOnScreen("btnGameOver"), nullptr);
    // With a chance count of 0 there is neither a revive nor a Continue, so the run can only be
    // ended.
    EXPECT_EQ(ButtonOnScreen("btnRevive"), nullptr);
    EXPECT_EQ(ButtonOnScreen("btnContinue"), nullptr);
    ASSERT_TRUE(Press("btnGameOver"));
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_DEAD);
}

TEST_F(ResultFlow, AChallengeLossWithAChanceRevivesForFree) {
    LevelData::SetChallengeIndex(1);
    LevelData::SetChallengeChance(2);
    ASSERT_TRUE(StartLevel(0));
    // Has to stand between StartLevel, which sets up a normal level, and Die, so that the loss is
    // handled as a challenge loss.
    RunManager::level = &LevelData::ChallengeLevel();
    Die();
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultChallengeFailedPresenter>(); }, 3 * kSecond));
    ASSERT_TRUE(Press("btnRevive"));
    // The revive is paid with a chance, 2 becoming 1, and no video is shown.
    EXPECT_EQ(ads->shown(), 0);
    EXPECT_EQ(LevelData::ChallengeChance(), 1);
    EXPECT_TRUE(Shown<LayerRevivePresenter>());
    EXPECT_EQ(User()->blood, User()->savedBlood);
}

}  // namespace
}  // namespace kr::test
