/*
 * Folds one 32-bit draw into a closed range by remainder; an empty or reversed range gives min.
 */
#include "game/rider/rider_random.h"

#include <cstdint>

#include "engine/platform/random_source.h"

namespace kr {

int RiderRandomInt(int min, int max) {
    if (max <= min) return min;
    // Widened first, because the full int range spans 2^32 values.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
    return int(int64_t(min) + int64_t(RandomSource::Current().NextUInt32() % span));
}

}  // namespace kr
