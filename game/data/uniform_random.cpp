/*
 * Draws bounded integers from one shared Mersenne Twister, created at the first draw or Seed call.
 */
#include "game/data/uniform_random.h"

#include <random>

#include "engine/platform/random_source.h"

namespace kr {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(RandomSource::Current().NextUInt32());
    return generator;
}

}  // namespace

int UniformRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 16) yields 0 to 15.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

void UniformRandom::Seed(uint32_t seed) { Generator().seed(seed); }

}  // namespace kr
