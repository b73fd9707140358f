#pragma once
// ChallengeRun: the challenge mode's run as the preference store keeps it (the state, step
// and free revives of LevelData) and the moves that change several of those values, or the
// wallet with them, at once. Each such move is one transaction of the store: killed in the
// middle, the game starts again with the move made whole or not at all, never with the
// powers taken and no run begun, or a reward paid twice.
#include <array>

#include "game/data/level_data.h"

namespace kr {

class ChallengeRun {
public:
    // The price of a run in powers, and the free revives it comes with.
    static constexpr int ENTRY_POWERS = 3;
    static constexpr int FREE_REVIVES = 3;
    // Diamonds for winning step k + 1; the ninth step adds nothing of its own.
    static constexpr std::array<int, 8> REWARDS{50, 75, 100, 125, 150, 175, 200, 300};

    // A run has ended with steps won: its reward waits to be collected.
    static bool RewardWaiting() { return LevelData::ChallengeState() == LevelData::CHALLENGE_DEAD; }
    // The diamonds of a run that has won that many steps.
    static int RewardFor(int stepsWon);

    // Takes ENTRY_POWERS powers and starts a run with FREE_REVIVES revives. False, with
    // nothing changed, when the powers are short or the store could not commit.
    static bool Enter();
    // The last step won: every step is won and the reward waits. False when not stored.
    static bool Complete();
    // Pays the reward of the steps won and ends the run (no run, first step). The diamonds
    // paid; -1 when the store could not commit, so nothing was paid and the reward waits.
    static int Collect();
};

}  // namespace kr
