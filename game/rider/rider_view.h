#pragma once
// Whether the main camera may see a rider: riders nobody sees need not be posed (their
// animators still run; see Animator::setOffscreen).
#include "engine/math/types.h"

namespace kr {

struct RiderView {
    // Half the side of the box about a rider's root that holds it, its bike and its weapon
    // in any pose, with room for a frame's travel at race speed: the camera is placed after
    // the riders move, so this frame's view is last frame's camera.
    static constexpr float REACH = 4.0f;

    // True when a rider at `root` may show in the main camera's view this frame; true
    // without a main camera (nothing decides what is seen).
    static bool MaySee(const Vec3& root);
};

}  // namespace kr
