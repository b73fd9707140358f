#pragma once
// Two-bone IK on world positions: an upper joint (shoulder, hip), a middle joint (elbow,
// knee) and an end (hand, foot). The solver turns the upper bone, then the middle bone,
// so the end lands on the target while bone lengths stay as they are. A target out of
// reach straightens the limb towards it; one closer than the bones can fold is held at the
// closest reachable distance.
//
// The bend hint is a direction from the upper joint that the middle joint should bend
// towards; a hint along the limb (or zero) keeps the current bend.
#include "engine/math/types.h"

namespace kr {

struct TwoBoneSolution {
    Quat upperDelta = kQuatIdentity;   // world rotation to apply to the upper bone
    Quat middleDelta = kQuatIdentity;  // then this one to the middle bone
    Vec3 middle{0.0f};                 // where the middle joint ends up
    Vec3 end{0.0f};                    // where the end ends up
    bool reached = false;              // the end is on the target
};

TwoBoneSolution SolveTwoBone(const Vec3& upper, const Vec3& middle, const Vec3& end, const Vec3& target,
                             const Vec3& bendHint);

}  // namespace kr
