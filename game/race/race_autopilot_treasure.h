#pragma once
// AutopilotTreasure: what the autopilot does during a treasure-box shot. At each new shot it
// draws (from the seeded range) whether to tap with the aim mark in the centre zone, to tap
// off it, or not to tap at all, so a seeded race meets each outcome now and then; then it
// watches the sweep and taps when the mark is where the plan wants it. While the shot runs
// it asks the pilot not to steer, since lifting the finger to steer would be a tap.
#include "game/race/runner_player.h"

namespace kr {

class AutopilotTreasure {
public:
    enum class Plan { Hit, Miss, NoTap };
    // What the finger does this frame.
    enum class Finger { Steer, Hold, Lift, Press };
    // Shares of the plans; the rest do not tap.
    static constexpr float HIT_SHARE = 0.7f;
    static constexpr float MISS_SHARE = 0.2f;
    // Frames from deciding to the tap counting: the lift, the press, and the box's own step.
    static constexpr float TAP_LAG_FRAMES = 3.0f;
    // Where a hit and a miss aim: |x| under the first, between the two others.
    static constexpr float HIT_AIM = 0.5f;
    static constexpr float MISS_FROM = 1.5f, MISS_TO = 2.2f;

    // One frame's decision; fingerDown tells whether the pilot's finger is on the glass.
    Finger Decide(const Runner_Player& r, bool fingerDown);
    Plan plan() const { return mPlan; }

private:
    int mShot = 0;  // the racer's shot count the plan was drawn for
    Plan mPlan = Plan::NoTap;
    bool mTapping = false;  // lifted, the press comes next
};

}  // namespace kr
