#pragma once
#include "app/app_options.h"

namespace kr::app {

// --bench garage (under xvfb-run): rendering every item icon, loading the garage scene,
// turning to the next item, and the race scene's reload after an unlock. Prints the figures.
int RunGarageBench(const AppOptions& options);

}  // namespace kr::app
