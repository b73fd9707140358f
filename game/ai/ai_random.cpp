// The AI's random source: four fresh bytes of the platform's cryptographic source per draw.
#include <cstdint>

#include "engine/platform/random_source.h"
#include "game/ai/ai_manager.h"

namespace kr {

int AIManager::NextInt(int min, int max) {
    // The bytes as a signed integer made non-negative; in 64 bits so that the most negative
    // value has a magnitude too.
    int64_t value = RandomSource::Current().NextInt32();  // drawn even for a one-value range
    if (max <= min) return min;
    if (value < 0) value = -value;
    const int64_t span = int64_t(max) - int64_t(min) + 1;
    return int(int64_t(min) + value % span);
}

float AIManager::Random() {
    return float(NextInt(1, 10001)) / 10000.0f - 0.0001f;
}

}  // namespace kr
