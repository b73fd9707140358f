#pragma once
#include "app/app_options.h"

namespace kr::app {

// Draws the demo scene (or options.scene), or with --level a quick race ridden by the
// autopilot, in a window with vsync off for a fixed number of frames after a warm-up, and
// prints frames per second and milliseconds per frame.
int RunRenderBench(const AppOptions& options);

}  // namespace kr::app
