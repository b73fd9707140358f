#pragma once
// Noise sources. Seeded, so a sound made at start-up is the same on every run.
#include <cstdint>

#include "engine/audio/synth/signal.h"

namespace kr::synth {

// A small, fast, seeded generator (xorshift32); plenty for audio.
class NoiseRng {
public:
    explicit NoiseRng(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextU32();
    // Uniform in [-1, 1).
    float NextBipolar();

private:
    uint32_t state_;
};

// Flat spectrum: hiss, wind, the crack of a hit.
Signal WhiteNoise(float seconds, uint32_t seed, float amplitude = 1.0f, int rate = kDefaultSampleRate);

// Power falling 3 dB per octave: rumble and whooshes that sound less harsh than white.
Signal PinkNoise(float seconds, uint32_t seed, float amplitude = 1.0f, int rate = kDefaultSampleRate);

}  // namespace kr::synth
