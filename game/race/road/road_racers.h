#pragma once
// Where the race's racers (the user and the AI riders) are along the road, for road content
// that only has work to do near one of them.
namespace kr {

struct RoadRacers {
    // True when a racer on the road has its z in [minZ, maxZ]; false without a race.
    static bool AnyBetween(float minZ, float maxZ);
};

}  // namespace kr
