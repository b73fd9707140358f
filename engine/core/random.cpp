/*
 * Draws uniform integers and floats from one process-wide Mersenne Twister, so each successful
 * draw advances a sequence that all callers share.
 */
#include "engine/core/random.h"

#include <random>

namespace kr {
namespace {

std::mt19937& Generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution's bounds are both inclusive, hence the minus one: Range(0, 3) draws 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 bits: every value of [0, 1] a float can step through evenly, 1 included.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

}  // namespace kr
