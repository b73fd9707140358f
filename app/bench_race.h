#pragma once
#include "app/app_options.h"

namespace kr::app {

// Rides headless quick races of --level (10 when not given) and prints what a race costs:
// the mean frame (median of five runs of 3,000 frames, the field of eight AI riders and the
// autopilot on the road), whole races (median of three seeds), loading "SceneTest"
// (median of ten) and the process's peak memory. Seeds start at --seed (1). The races keep
// their preferences in a scratch store.
int RunRaceBench(const AppOptions& options);

}  // namespace kr::app
