#pragma once
// The balance run from the command line: --balance --levels 0,6,13,18 --races 200 runs that
// many autopiloted races per level back to back (seeds S, S+1, ... from --seed, 1 without)
// and prints one table per level: the user's standings, kills, deaths and race times.
#include "app/app_options.h"

namespace kr::app {

// Runs headless (null renderer and audio, fixed frame time). Returns the exit code: 0 when
// every race ran, 2 when the run could not be set up (the reason is logged).
int RunBalanceMode(const AppOptions& options);

}  // namespace kr::app
