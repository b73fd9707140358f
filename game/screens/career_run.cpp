#include "game/screens/career_run.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/challenge_run.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/platform/udk.h"
#include "game/race/level_result.h"
#include "game/race/race_autopilot.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/button_press.h"
#include "game/screens/career_spend.h"
#include "game/screens/layer_challenge.h"
#include "game/screens/page_home.h"

namespace KVL7 {

using namespace kr;

namespace {
// Scene-load listeners cannot be removed: one is added for the process and calls the run
// that is live.
CareerRun* gLive = nullptr;
bool gListening = false;
}  // namespace

CareerRun::CareerRun(int races, Printer printer) : mRaces(races), mPrinter(std::move(printer)) {}

CareerRun::~CareerRun() {
    if (gLive == this) gLive = nullptr;
}

void CareerRun::Begin() {
    gLive = this;
    if (!gListening) {
        gListening = true;
        SceneManager::AddSceneLoadedListener([](Scene&) {
            if (gLive) gLive->OnSceneLoaded();
        });
    }
    RunManager::SetCurrentLevel(nullptr);  // the stored level
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}

std::string CareerRun::Line(const std::string& resultJson) {
    return fmt::format(
        R"({{"result": {}, "coins": {}, "diamonds": {}, "powers": {}, "levelIndex": {}, )"
        R"("challenge": {{"state": {}, "index": {}, "chances": {}}}}})",
        resultJson, GameSettings::CountCoin(), GameSettings::CountDiamond(), GameSettings::CountPower(),
        LevelData::CurrentIndex(), LevelData::ChallengeState(), LevelData::ChallengeIndex(),
        LevelData::ChallengeChance());
}

void CareerRun::OnSceneLoaded() {
    if (mRaceEnded) {
        // The payout is in the store by now: the result screens reload the scene after it.
        std::string line = Line(mResultJson);
        if (mSpend) {
            const CareerSpend spent = SpendLikeAPlayer();
            // The racer was assembled with the old items: the next race rides the new ones.
            if (spent.upgrades + spent.unlocks > 0) SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
            line = Line(mResultJson);
            line.pop_back();
            line += fmt::format(R"(, "upgrades": {}, "unlocks": {}, {}}})", spent.upgrades, spent.unlocks,
                                GarageJsonFields());
        }
        if (mPrinter) {
            mPrinter(line);
        } else {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        mRaceEnded = false;
        if (++mPrinted >= mRaces) Engine::Quit();
    }
    mSeen = nullptr;
    mHadResult = false;
    mRevenged = false;
    mIdleFrames = 0;
    if (RunManager::get()) GameObject::Create("CareerPilot")->AddComponent<RaceAutopilot>()->startTap = false;
}

bool CareerRun::PressIfReady(const char* button) {
    if (!ButtonPress::IsReady(button)) return false;
    ButtonPress::Press(button);
    Log::Info("career: {}", button);
    mGap = PRESS_GAP;
    mIdleFrames = 0;
    return true;
}

bool CareerRun::PressChallenge() {
    const bool powers = GameSettings::CountPower() >= ChallengeRun::ENTRY_POWERS;
    if (LayerChallengePresenter* layer = GameObject::FindObjectOfType<LayerChallengePresenter>(true);
        layer && layer->IsVisible()) {
        if (PressIfReady("btnGet") || PressIfReady("btnContinue")) return true;
        if (powers && PressIfReady("btnGo")) return true;
        return PressIfReady("btnClose");
    }
    PageHomePresenter* home = GameObject::FindObjectOfType<PageHomePresenter>(true);
    if (home && home->IsVisible() && (powers || LevelData::ChallengeState() != LevelData::CHALLENGE_IDLE))
        return PressIfReady("btnChallenge");
    // A lost step: the free revives first, then the end of the run.
    return PressIfReady("btnRevive") || PressIfReady("btnGameOver");
}

void CareerRun::OnFrameBegin() {
    if (mFailed || mPrinted >= mRaces) return;
    if (mGap > 0) {
        --mGap;
        return;
    }
    RunManager* rm = RunManager::get();
    if (!rm) return;
    // A revive and a second ending bring a new result: the last one is the race's.
    const LevelResult* result = rm->result.get();
    if (result && (result != mSeen || !mHadResult)) {
        mSeen = result;
        mRaceEnded = true;
        mResultJson = result->ToJson();
    }
    mHadResult = result != nullptr;
    const Runner_Player* user = rm->UserPlayer.get();
    const bool racing = user && user->state == Runner_Player::RunnerState::RACING;
    if (racing) {
        mIdleFrames = 0;
        return;
    }
    if (PressChallenge()) return;
    // The home page, the challenge page and the revive layer all start with btnStartGame.
    if (PressIfReady("btnStartGame")) return;
    if (PressIfReady("btnContinue")) return;
    if (!mRevenged && UDK::hasVideo("") && PressIfReady("btnRevenge")) {
        mRevenged = true;
        return;
    }
    if (++mIdleFrames > STUCK_FRAMES) {
        Log::Error("career: race {} has nothing to press for {} frames; the run stops", mPrinted + 1, STUCK_FRAMES);
        mFailed = true;
        Engine::Quit();
    }
}

}  // namespace KVL7
