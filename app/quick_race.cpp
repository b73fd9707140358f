#include "app/quick_race.h"

#if KR_HAS_GAME_RACE
#include "game/race/quick_race.h"
#endif

namespace kr::app {

bool StartQuickRace(const AppOptions& options) {
    if (options.level < 0) return false;
#if KR_HAS_GAME_RACE
    // Headless races end the run when the race ends; in a window a tap races again.
    return QuickRace::Begin(options.level, options.autoplay, options.headless, options.weapon);
#else
    return false;
#endif
}

bool QuickRaceFinished() {
#if KR_HAS_GAME_RACE
    return QuickRace::Finished();
#else
    return false;
#endif
}

}  // namespace kr::app
