#pragma once
// The four limb goals an Animator solves after its pose, and what each one asks for.
#include "engine/math/types.h"

namespace kr {

enum class IKGoal { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };
inline constexpr int kIKGoalCount = 4;

// "LeftHand" ... "RightFoot"; null for an index out of range.
const char* IKGoalName(IKGoal goal);

struct IKGoalState {
    Vec3 position{0.0f};
    Quat rotation = kQuatIdentity;
    float positionWeight = 0.0f;  // 0 = the animated pose, 1 = the end bone on position
    float rotationWeight = 0.0f;  // 0 = the animated rotation, 1 = the end bone at rotation
    Vec3 hintPosition{0.0f};      // where the middle joint (elbow, knee) should point
    float hintWeight = 0.0f;      // 0 = keep the animated bend direction
};

}  // namespace kr
