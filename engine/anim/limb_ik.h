#pragma once
// LimbIK: one two-bone limb (upper, middle, end) of an animator, solved towards its goal
// after the pose, and put back before the next pose so unanimated bones do not keep the
// turn. The middle joint bends towards the goal's hint when it has weight, else the way
// the animation bends it.
#include "engine/anim/ik_goal.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace kr {

class LimbIK {
public:
    void SetChain(Transform* upper, Transform* middle, Transform* end);
    bool hasChain() const { return upper_ && middle_ && end_; }

    // Moves the end towards the goal by its weights (nothing at weight 0).
    void Solve(const IKGoalState& goal);
    // Puts back the local rotations the last Solve changed.
    void Restore();

private:
    Handle<Transform> upper_, middle_, end_;
    Quat saved_[3];
    bool applied_ = false;
};

}  // namespace kr
