#pragma once
#include "app/app_options.h"

namespace kr::app {

// Runs the game with the null renderer and audio on a fixed frame time, for options.frames
// frames (or until quit). Returns the process exit code.
int RunHeadlessMode(const AppOptions& options);

}  // namespace kr::app
