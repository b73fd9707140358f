// The challenge through the real race scene: the home page's challenge button, the layer in
// each state of the run, the power cost, the challenge page, the steps raced and their
// result layers, the free revives running out, and the prize collected.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/challenge_run.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/screens/layer_challenge.h"
#include "game/screens/layer_pause.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_challenge.h"
#include "game/screens/layer_revive.h"
#include "game/screens/page_challenge.h"
#include "game/screens/page_home.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;
// Drives the challenge mode through the loaded race scene by pressing buttons and checking which
// screens are up and what has been saved. A test usually writes the run's state, step index and
// revive chances first, then loads the scene, which chooses its first screen from them. Buttons
// that start, continue or leave a step reload the scene, so views must be looked up again
// afterwards; Layer and Page do that on each call. OpenLayer, ContinueRun, RaceStep and EndRace
// chain these moves into the path from home page to result layer.
constexpr int kSecond = 60;

class Challenge : public HomeScreensTest {
protected:
    // The index is the number of steps already won, so the step to race is index + 1. Call this
    // before LoadScene, since the first screen depends on it.
    static void SetRun(int state, int index, int chances) {
        LevelData::SetChallengeState(state);
        LevelData::SetChallengeIndex(index);
        LevelData::SetChallengeChance(chances);
    }
    // The search includes inactive objects, so a screen that exists but is hidden gives false just
    // like one that was not found.
    template <typename Presenter>
    static bool Shown() {
        Presenter* p = GameObject::FindObjectOfType<Presenter>(true);
        return p && p->IsVisible();
    }
    static LayerChallenge* Layer() {
        LayerChallengePresenter* p = GameObject::FindObjectOfType<LayerChallengePresenter>(true);
        return p ? p->typedView() : nullptr;
    }
    static PageChallenge* Page() {
        PageChallengePresenter* p = GameObject::FindObjectOfType<PageChallengePresenter>(true);
        return p ? p->typedView() : nullptr;
    }
    static bool On(const std::string& button) { return ButtonPress::Find(button) != nullptr; }
    // Tests the whole parent chain, so an image on a hidden screen counts as off. A null view or
    // an unknown image name also gives false.
    template <typename View>
    static bool ImageOn(View* v, const std::string& name) {
        ui::Image* img = v ? v->GetImage(name) : nullptr;
        return img && img->gameObject()->activeInHierarchy();
    }
    // The steps the layer ticks as won and the one it lights, as "WWW" and a step number.
    static std::string Ticks() {
        std::string s;
        for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n) s += ImageOn(Layer(), "imgGet" + std::to_string(n)) ? 'W' : '.';
        return s;
    }
    // Returns the number of the lit step, 0 for none and -1 for several. With 2 and 5 lit, lit
    // becomes 2 and then -1; a third would leave it at -1, which still counts as true.
    static int Lit(const char* prefix, bool page) {
        int lit = 0;
        for (int n = 1; n <= LevelData::CHALLENGE_COUNT; ++n) {
            const std::string name = prefix + std::to_string(n);
            if (page ? ImageOn(Page(), name) : ImageOn(Layer(), name)) lit = lit ? -1 : n;  // -1: more than one
        }
        return lit;
    }
    // Presses a button that reloads the race scene, and lets the new scene's first screen up.
    bool PressReloading(const std::string& button) {
        // The handle goes empty when the old manager is destroyed. Checking only that a manager
        // exists would succeed at once with the old one, before the reload had happened.
        Handle<RunManager> before(RunManager::get());
        if (!Press(button)) return false;
        if (!RunUntil([&] { return !before.get() && RunManager::get(); }, kSecond)) return false;
        Frames(3);
        return true;
    }
    // From the home page to the challenge layer.
    void OpenLayer() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        LoadScene();
        ASSERT_TRUE(Shown<PageHomePresenter>());
        ASSERT_TRUE(Press("btnChallenge"));
        ASSERT_TRUE(Shown<LayerChallengePresenter>());
        EXPECT_FALSE(Shown<PageHomePresenter>());
    }
    // A run under way at a step, continued from the home page's challenge layer: the
    // challenge page of that step is up.
    void ContinueRun(int index, int chances) {
        SetRun(LevelData::CHALLENGE_GOING, index, chances);
        OpenLayer();
        ASSERT_TRUE(PressReloading("btnContinue"));
        ASSERT_TRUE(Shown<PageChallengePresenter>());
    }
    // On the challenge page: starts the step and ends it, and waits for its result layer.
    template <typename Result>
    void RaceStep(bool win) {
        ASSERT_TRUE(Shown<PageChallengePresenter>());
        ASSERT_TRUE(Press("btnStartGame"));
        ASSERT_EQ(User()->state, Runner_Player::RunnerState::RACING);
        // Half a second of racing, 30 frames, before the step is ended.
        Frames(kSecond / 2);
        EndRace<Result>(win);
    }
    // Ends the race without riding it: a win stops the user's racer, a loss takes far more blood
    // than it has. The result layer does not come at once, so up to 240 frames are allowed for it.
    template <typename Result>
    void EndRace(bool win) {
        if (win)
            User()->SwitchState(Runner_Player::RunnerState::STOP);
        else
            User()->AddBlood(-100000);
        ASSERT_TRUE(RunUntil([] { return Shown<Result>(); }, 4 * kSecond));
        Frames(2);
    }
};

TEST_F(Challenge, TheLayerOffersTheOneButtonOfTheRunsState) {
    struct Case {
        const char* name;
        int state, index;
        const char* button;
        std::string ticks;
        int lit;  // the step lit, 0 for none
        const char* prize;
    } cases[] = {
        {"no run", LevelData::CHALLENGE_IDLE, 0, "btnGo", ".........", 1, "0"},
        {"a run under way", LevelData::CHALLENGE_GOING, 2, "btnContinue", "WW.......", 3, "125"},
        {"a reward waiting", LevelData::CHALLENGE_DEAD, 3, "btnGet", "WWW......", 0, "225"},
        {"all nine won", LevelData::CHALLENGE_DEAD, 9, "btnGet", "WWWWWWWWW", 0, "1175"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRun(c.state, c.index, 3);
        LoadScene();
        // A waiting reward opens the layer by itself; otherwise the home page's button does.
        if (c.state != LevelData::CHALLENGE_DEAD) {
            ASSERT_TRUE(Press("btnChallenge"));
        }
        ASSERT_TRUE(Shown<LayerChallengePresenter>());
        // Checks all three buttons, so the right one must be there and the other two must not.
        for (const char* b : {"btnGo", "btnContinue", "btnGet"}) EXPECT_EQ(On(b), std::string(b) == c.button) << b;
        EXPECT_EQ(Ticks(), c.ticks);
        EXPECT_EQ(Lit("imgHili", false), c.lit);
        EXPECT_EQ(Layer()->GetText("txtReward")->text, c.prize);
        // The revive chances are shown only while a run is under way.
        EXPECT_EQ(Layer()->GetText("txtChance")->gameObject()->activeInHierarchy(), c.state == LevelData::CHALLENGE_GOING);
    }
}

TEST_F(Challenge, GoWithThreePowersTakesThemAndOpensTheFirstStep) {
    // Exactly the price of a run, so the count must end at zero; the next test shows that two are
    // refused.
    GameSettings::SetCountPower(3);
    OpenLayer();
    ASSERT_TRUE(PressReloading("btnGo"));
    EXPECT_EQ(GameSettings::CountPower(), 0);
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_GOING);
    EXPECT_EQ(LevelData::ChallengeChance(), ChallengeRun::FREE_REVIVES);
    EXPECT_TRUE(RunManager::IsChallengeLevel());
    ASSERT_TRUE(Shown<PageChallengePresenter>());
    EXPECT_FALSE(Shown<PageHomePresenter>());
    EXPECT_EQ(Lit("imgHili", true), 1);
    EXPECT_EQ(Page()->GetText("txtLevel")->text, "LEVEL-1");
    EXPECT_NEAR(Page()->GetImage("imgLevelProgress")->fillAmount, 0.0f, 1e-6f);
    // The page only presents the step; racing waits for btnStartGame.
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
}

TEST_F(Challenge, GoWithTwoPowersOnlyClosesTheLayer) {
    GameSettings::SetCountPower(2);
    OpenLayer();
    // Kept to prove that nothing reloads: a reload would destroy this manager and leave the handle
    // empty.
    Handle<RunManager> race(RunManager::get());
    ASSERT_TRUE(Press("btnGo"));
    EXPECT_FALSE(Shown<LayerChallengePresenter>());
    EXPECT_EQ(GameSettings::CountPower(), 2);
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_IDLE);
    EXPECT_EQ(LevelData::ChallengeChance(), 0);
    Frames(3);
    EXPECT_EQ(race.get(), RunManager::get()) << "no step was loaded";
    // The player is told why, back on the home page.
    EXPECT_TRUE(Shown<PageHomePresenter>());
    const ImgToast* toast = GameObject::FindObjectOfType<ImgToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtMessage, "Not enough Powers!");
}

TEST_F(Challenge, CloseGoesBackToTheHomePage) {
    OpenLayer();
    ASSERT_TRUE(Press("btnClose"));
    EXPECT_FALSE(Shown<LayerChallengePresenter>());
    EXPECT_TRUE(Shown<PageHomePresenter>());
}

TEST_F(Challenge, AWaitingRewardIsTheFirstScreenAndPaysTheStepsWon) {
    struct Case {
        int stepsWon, diamonds;
    } cases[] = {{3, 225}, {8, 1175}};
    // Three steps won pay 225. Eight pay 1175, the same total the layer shows for all nine.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsWon);
        SetRun(LevelData::CHALLENGE_DEAD, c.stepsWon, 0);
        // Starting from 10 rather than zero shows that the prize is added to the balance and does
        // not replace it.
        GameSettings::SetCountDiamond(10);
        LoadScene();
        ASSERT_TRUE(Shown<LayerChallengePresenter>());
        EXPECT_FALSE(Shown<PageHomePresenter>());
        ASSERT_TRUE(Press("btnGet"));
        // The diamonds are credited on the press itself, before the fly-in plays.
        EXPECT_EQ(GameSettings::CountDiamond(), 10 + c.diamonds);
        EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_IDLE);
        EXPECT_EQ(LevelData::ChallengeIndex(), 0);
        // The layer now offers a new run; the prize is not paid twice.
        EXPECT_TRUE(On("btnGo"));
        EXPECT_FALSE(On("btnGet"));
        EXPECT_EQ(Ticks(), ".........");
        Frames(3 * kSecond);  // the fly-in lands
        // The same total after 180 frames: the landing animation must not pay a second time.
        EXPECT_EQ(GameSettings::CountDiamond(), 10 + c.diamonds);
    }
}

TEST_F(Challenge, AWonStepOpensTheNextOnTheChallengePage) {
    // Two steps are won, so the third is lit. Winning it moves the index to 3, lights the fourth
    // and fills the bar to 3 * 0.111 = 0.333.
    ContinueRun(2, 3);
    EXPECT_EQ(Lit("imgHili", true), 3);
    RaceStep<LayerResultChallengeSuccessPresenter>(true);
    ASSERT_TRUE(PressReloading("btnContinue"));
    EXPECT_EQ(LevelData::ChallengeIndex(), 3);
    ASSERT_TRUE(Shown<PageChallengePresenter>());
    EXPECT_EQ(Lit("imgHili", true), 4);
    EXPECT_NEAR(Page()->GetImage("imgLevelProgress")->fillAmount, 3 * 0.111f, 1e-5f);
}

TEST_F(Challenge, WinningTheNinthStepLeavesTheWholePrizeWaiting) {
    GameSettings::SetCountDiamond(0);
    // Index 8 means eight steps won, so this race is the ninth and last.
    ContinueRun(8, 1);
    RaceStep<LayerResultChallengeSuccessPresenter>(true);
    ASSERT_TRUE(PressReloading("btnContinue"));
    // With no step left to race, the reload goes back to the ordinary level, where the waiting
    // prize opens the layer.
    EXPECT_FALSE(RunManager::IsChallengeLevel());
    ASSERT_TRUE(Shown<LayerChallengePresenter>());
    EXPECT_EQ(Ticks(), "WWWWWWWWW");
    ASSERT_TRUE(Press("btnGet"));
    EXPECT_EQ(GameSettings::CountDiamond(), 1175);
}

TEST_F(Challenge, ARunLeftThroughPauseContinuesAtTheSameStep) {
    ContinueRun(2, 3);
    ASSERT_TRUE(Press("btnStartGame"));
    ASSERT_TRUE(Shown<LayerRacingPresenter>());
    Frames(kSecond / 2);
    ASSERT_TRUE(Press("btnPause"));
    ASSERT_TRUE(Shown<LayerPausePresenter>());
    ASSERT_TRUE(PressReloading("btnHome"));
    // Home on the progression level, the run still under way at its step.
    EXPECT_FALSE(RunManager::IsChallengeLevel());
    ASSERT_TRUE(Shown<PageHomePresenter>());
    // Leaving through pause is not a loss: state, step and chances all stay as they were, so the
    // run can be picked up again.
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_GOING);
    EXPECT_EQ(LevelData::ChallengeIndex(), 2);
    EXPECT_EQ(LevelData::ChallengeChance(), 3);
    ASSERT_TRUE(Press("btnChallenge"));
    ASSERT_TRUE(On("btnContinue"));
    ASSERT_TRUE(PressReloading("btnContinue"));
    ASSERT_TRUE(Shown<PageChallengePresenter>());
    EXPECT_EQ(Lit("imgHili", true), 3);
}

TEST_F(Challenge, TheChallengePagesHomeKeepsTheRunForLater) {
    ContinueRun(4, 2);
    // Here the step has not been started, unlike the pause case above.
    ASSERT_TRUE(PressReloading("btnHome"));
    EXPECT_FALSE(RunManager::IsChallengeLevel());
    EXPECT_TRUE(Shown<PageHomePresenter>());
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_GOING);
    EXPECT_EQ(LevelData::ChallengeIndex(), 4);
}

TEST_F(Challenge, TheFreeRevivesRunOutAndTheRunEndsWithItsPrize) {
    GameSettings::SetCountDiamond(0);
    // One step is already won, which is what leaves a prize to collect when the run ends.
    ContinueRun(1, 3);
    RaceStep<LayerResultChallengeFailedPresenter>(false);
    // Dies once before the loop and once in each pass, four times in all. The chances go 3, 2, 1,
    // 0.
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(On("btnRevive"));
        EXPECT_FALSE(On("btnGameOver"));
        // A plain Press, because reviving stays in the same scene; the chance is spent at the
        // press, before the race resumes.
        ASSERT_TRUE(Press("btnRevive"));
        EXPECT_EQ(LevelData::ChallengeChance(), left - 1);
        ASSERT_TRUE(Shown<LayerRevivePresenter>());
        ASSERT_TRUE(Press("btnStartGame"));
        ASSERT_EQ(User()->state, Runner_Player::RunnerState::RACING);
        Frames(kSecond / 2);
        EndRace<LayerResultChallengeFailedPresenter>(false);
    }
    // No chance left: only the way out.
    EXPECT_FALSE(On("btnRevive"));
    EXPECT_FALSE(On("btnContinue"));
    ASSERT_TRUE(PressReloading("btnGameOver"));
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_DEAD);
    EXPECT_FALSE(RunManager::IsChallengeLevel());
    ASSERT_TRUE(Shown<LayerChallengePresenter>());
    ASSERT_TRUE(Press("btnGet"));
    // The prize for the single step won before this run of losses.
    EXPECT_EQ(GameSettings::CountDiamond(), 50);
}

TEST_F(Challenge, GivingUpTheFirstStepEndsTheRunOnTheHomePage) {
    ContinueRun(0, 3);
    RaceStep<LayerResultChallengeFailedPresenter>(false);
    // On the failed layer this button gives the run up even though three chances remain. With no
    // step won the state becomes idle, not the dead state that holds a prize for collection.
    ASSERT_TRUE(PressReloading("btnContinue"));
    EXPECT_EQ(LevelData::ChallengeState(), LevelData::CHALLENGE_IDLE);
    // Nothing won, nothing waits: the progression level behind the home page.
    EXPECT_FALSE(RunManager::IsChallengeLevel());
    EXPECT_TRUE(Shown<PageHomePresenter>());
    EXPECT_FALSE(Shown<LayerChallengePresenter>());
}

}  // namespace
}  // namespace kr::test
