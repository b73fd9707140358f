/*
 * Gives each IK goal the name that controller files use for it, and null for other values.
 */
#include "engine/anim/ik_goal.h"

namespace kr {

const char* IKGoalName(IKGoal goal) {
    switch (goal) {
        case IKGoal::LeftHand: return "LeftHand";
        case IKGoal::RightHand: return "RightHand";
        case IKGoal::LeftFoot: return "LeftFoot";
        case IKGoal::RightFoot: return "RightFoot";
    }
    return nullptr;
}

}  // namespace kr
