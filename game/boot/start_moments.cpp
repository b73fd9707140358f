// Staged starts for looking at the first-screen routes: each sets the stored challenge
// progress a player would have, then starts the game at its boot scene as a launch does.
// They write the store of the run, so use them with a --data-dir of their own:
//
//   kickrider --scene StartRewardWaiting --data-dir /tmp/look --screenshot shot.png --frames 120
#include "engine/core/scene_manager.h"
#include "game/core/runner_const.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"

namespace kr {
namespace {

// A run that ended after three steps won: the challenge layer waits with their reward.
void RewardWaiting() {
    LevelData::SetChallengeIndex(3);
    LevelData::SetChallengeState(LevelData::CHALLENGE_DEAD);
    SceneManager::LoadScene(RunnerConst::SCENE_WELCOME);
}

// A run under way whose next step is loaded: the challenge page comes first.
void ChallengeLevel() {
    LevelData::SetChallengeIndex(1);
    LevelData::SetChallengeState(LevelData::CHALLENGE_GOING);
    RunManager::SetCurrentLevel(&LevelData::ChallengeLevel());
    SceneManager::LoadScene(RunnerConst::SCENE_WELCOME);
}

[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("StartRewardWaiting", [](Scene&) { RewardWaiting(); });
    SceneManager::RegisterScene("StartChallengeLevel", [](Scene&) { ChallengeLevel(); });
    return true;
}();

}  // namespace
}  // namespace kr
