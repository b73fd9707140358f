#pragma once
// The uniform random draws of the game data (which opponent a slot gets). One generator per
// process, seeded once from the platform's random source; Seed() makes a run repeatable.
#include <cstdint>

namespace kr {

class UniformRandom {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(uint32_t seed);
};

}  // namespace kr
