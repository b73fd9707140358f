#pragma once
// How the autopilot fights the boss: it rides into the rocket pick-ups (the racer fires each
// rocket at the helicopter by itself) and gets out of the way of a burst. A burst walks back
// along the lane the rider held when it began, and its shells come down from the helicopter
// at a slant: where they pass the rider's z they are still a little way from that lane
// towards the helicopter. From the burst's start until its last shell is down, that stretch
// of road is the place not to be.
//
//   if (auto fire = AutopilotBoss::UnderFire()) avoid [fire->minX, fire->maxX];
#include <optional>

namespace kr {

class AutopilotBoss {
public:
    // What a rocket pick-up is worth on a boss road: more than a row of diamonds, much less
    // than a truck in the way or a burst coming down.
    static constexpr float ROCKET_WORTH = 12.0f;
    // The road under fire: BURST_HALF_WIDTH each side of the burst's lane and of the shells'
    // crossing, which lies CROSSING_SHARE of the way from the lane to the helicopter; for
    // BURST_DANGER_TIME after the burst began (its shells land a little after the last leaves).
    static constexpr float BURST_HALF_WIDTH = 1.6f;
    static constexpr float CROSSING_SHARE = 0.4f;
    static constexpr float BURST_DANGER_TIME = 0.9f;
    // A little worse than a truck right ahead, so no truck lane on the way out holds the
    // rider under the shells.
    static constexpr float BURST_WORTH = -450.0f;

    struct Fire {
        float minX = 0.0f, maxX = 0.0f;
    };
    // The stretch across the road a running burst comes down on; none when no burst is
    // coming down (or there is no boss).
    static std::optional<Fire> UnderFire();
};

}  // namespace kr
