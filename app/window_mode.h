#pragma once
#include "app/app_options.h"

namespace kr::app {

// Opens the SDL window with a GLES3 context and runs the frame loop until quit, or for
// options.frames frames. Returns the process exit code.
int RunWindowMode(const AppOptions& options);

}  // namespace kr::app
