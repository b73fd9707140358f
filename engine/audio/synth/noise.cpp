#include "engine/audio/synth/noise.h"

#include <algorithm>

namespace kr::synth {

uint32_t NoiseRng::NextU32() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float NoiseRng::NextBipolar() {
    // 24 random bits give a float in [0, 1) without rounding up to 1.
    const float u = static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
    return 2.0f * u - 1.0f;
}

Signal WhiteNoise(float seconds, uint32_t seed, float amplitude, int rate) {
    Signal s = Signal::Silence(seconds, rate);
    NoiseRng rng(seed);
    for (float& v : s.samples) v = amplitude * rng.NextBipolar();
    return s;
}

Signal PinkNoise(float seconds, uint32_t seed, float amplitude, int rate) {
    Signal s = Signal::Silence(seconds, rate);
    NoiseRng rng(seed);
    // Paul Kellet's refined filter: a sum of one-pole stages approximating -3 dB/octave.
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (float& v : s.samples) {
        const float w = rng.NextBipolar();
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        v = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f;
        b6 = w * 0.115926f;
    }
    // The filter's gain is about 3-4; bring the loudest sample to the asked amplitude.
    const float peak = Peak(s);
    if (peak > 0.0f) Scale(s, amplitude / peak);
    return s;
}

}  // namespace kr::synth
