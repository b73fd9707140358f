#pragma once
// The user's racer as the road sees it: where it is along the road. Before a race
// controller or its user racer exists the road treats the user as standing at the start.
#include "engine/core/transform.h"

namespace kr {

struct RoadUser {
    // The user's transform, or null when there is no race controller or user racer.
    static Transform* Get();
    // The user's z, 0 without a user.
    static float Z();
};

}  // namespace kr
