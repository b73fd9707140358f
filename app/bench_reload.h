#pragma once
#include "app/app_options.h"

namespace kr::app {

// Loads "SceneTest" on --level (10 when not given) --reloads times (2,000 when not given),
// headless with --headless and otherwise in a window, drawing one frame after each load,
// and prints the process's resident memory at the start, after 200 reloads and at the end:
// a scene that goes must leave nothing behind. The loads keep their preferences in a
// scratch store.
int RunReloadBench(const AppOptions& options);

}  // namespace kr::app
