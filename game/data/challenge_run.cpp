/*
 * Moves a challenge run between its stored states, each move inside one preference transaction
 * opened before the first read or write and reported as done only if Commit succeeds.
 */
#include "game/data/challenge_run.h"

#include <algorithm>

#include "engine/platform/prefs.h"
#include "game/data/game_settings.h"

namespace kr {

int ChallengeRun::RewardFor(int stepsWon) {
    int sum = 0;
    // Three steps give 50 + 75 + 100 = 225; eight or more give 1175, zero or fewer give 0.
    for (int k = 0; k < std::min(stepsWon, int(REWARDS.size())); ++k) sum += REWARDS[size_t(k)];
    return sum;
}

bool ChallengeRun::Enter() {
    Prefs::Transaction tx(Prefs::Current());
    if (!GameSettings::SubCountPower(ENTRY_POWERS)) return false;
    LevelData::SetChallengeChance(FREE_REVIVES);
    LevelData::SetChallengeState(LevelData::CHALLENGE_GOING);
    return tx.Commit();
}

bool ChallengeRun::Complete() {
    Prefs::Transaction tx(Prefs::Current());
    LevelData::SetChallengeIndex(LevelData::CHALLENGE_COUNT);
    LevelData::SetChallengeState(LevelData::CHALLENGE_DEAD);
    return tx.Commit();
}

int ChallengeRun::Collect() {
    Prefs::Transaction tx(Prefs::Current());
    // Read before the index is reset below, or the reward would be 0.
    const int amount = RewardFor(LevelData::ChallengeIndex());
    GameSettings::AddCountDiamond(amount);
    LevelData::SetChallengeState(LevelData::CHALLENGE_IDLE);
    LevelData::SetChallengeIndex(0);
    return tx.Commit() ? amount : -1;
}

}  // namespace kr
