#pragma once
// BalanceRun: many autopiloted races back to back in one process, for the balance report.
// Each race starts a fresh headless engine (null audio, fixed frame time), loads "SceneTest"
// on its level with its own seed (the engine's random range and the AI's draws both follow
// it), lets the autopilot ride and fight until the race ends, and reads the result off the
// race controller and the user's racer. Nothing of one race leaks into the next, so a race
// comes out the same wherever it falls in a run, and alone with its seed.
//
//   BalanceRun::Options o;  o.levels = {0, 6};  o.races = 50;  o.seed = 7;
//   std::vector<BalanceTally> tallies;
//   if (BalanceRun::Run(o, tallies)) for (const auto& t : tallies) std::fputs(t.Table().c_str(), stdout);
//
// The preference store must be up (the caller owns it); the engine and the audio belong to
// the run, which shuts them down when it is done.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/race/balance_tally.h"

namespace kr {

class BalanceRun {
public:
    struct Options {
        std::vector<int> levels;       // progression level indexes, wrapping as the catalogue does
        int races = 200;               // per level; race k gets seed + k
        uint32_t seed = 1;
        int weapon = -1;               // >= 0: this catalogue weapon in the user's hands
        float frameTime = 1.0f / 60.0f;
        // Frame time after which a race that has not ended counts as timed out (a boss road
        // never ends by itself).
        float maxRaceSeconds = 300.0f;
    };

    // One race; nullopt when the race scene did not set up (the reason is logged).
    static std::optional<RaceOutcome> RunRace(int levelIndex, uint32_t seed, const Options& options);
    // Every race of every level, in order, one tally per level into `tallies`; onRace (if
    // set) hears each outcome as it comes. False, with the levels so far, when the options
    // are unusable or a race cannot be set up (the reason is logged).
    using RaceListener = std::function<void(int levelIndex, int race, const RaceOutcome&)>;
    static bool Run(const Options& options, std::vector<BalanceTally>& tallies, const RaceListener& onRace = {});
    // False (and the reason logged) for options no run can use.
    static bool Check(const Options& options);
};

}  // namespace kr
