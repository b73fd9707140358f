#include "app/quick_race.h"

#include "game/race/quick_race.h"

namespace kr::app {

bool StartQuickRace(const AppOptions& options) {
    if (options.level < 0) return false;
    // Headless races end the run when the race ends; in a window a tap races again.
    return QuickRace::Begin(options.level, options.autoplay, options.headless, options.weapon);
}

bool QuickRaceFinished() { return QuickRace::Finished(); }

}  // namespace kr::app
