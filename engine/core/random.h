#pragma once
// Random: the engine's uniform random range, one generator for the process. It starts from
// a seed taken from the operating system; InitState(seed) makes a run repeatable (--seed).
#include <cstdint>

namespace kr {

class Random {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    static void InitState(uint32_t seed);
};

}  // namespace kr
