#pragma once
// The quick race from the command line: --level N opens "SceneTest" on that level, a tap
// starts it and its result is printed when it ends; --autoplay lets the autopilot ride.
#include "app/app_options.h"

namespace kr::app {

// Loads the race scene on options.level when one was asked for. False when no level was
// asked for, or the race could not be set up (the reason is logged).
bool StartQuickRace(const AppOptions& options);
// The race has ended and its result was printed.
bool QuickRaceFinished();

}  // namespace kr::app
