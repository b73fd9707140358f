#pragma once
// Formant synthesis: voice-like sounds (grunts, shouts, "ugh!") from a buzzing source shaped
// by the three resonances of a vowel. The vowel can glide during the sound ("a" -> "u").
//
//   Signal ugh = Vocalise({.startHz = 170, .endHz = 110, .from = Vowel::A, .to = Vowel::U,
//                          .seconds = 0.3f});
#include <cstdint>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/signal.h"

namespace kr::synth {

enum class Vowel { A, E, I, O, U };

struct Formants {
    float hz[3];
    float gain[3];
};

// Resonances of an adult male voice; a higher voice scales them up (size 1.15-1.2).
Formants VowelFormants(Vowel v, float size = 1.0f);

struct VocaliseDesc {
    float startHz = 150.0f;  // pitch of the voice at the start
    float endHz = 110.0f;    // ... and at the end (exponential glide)
    Vowel from = Vowel::A;
    Vowel to = Vowel::A;
    float seconds = 0.3f;
    float formantSize = 1.0f;
    // Share of breathy noise in the source, 0..1.
    float breath = 0.15f;
    // Pitch wobble in cents (a strained voice shakes).
    float jitterCents = 0.0f;
    Adsr env{.attack = 0.01f, .decay = 0.08f, .sustain = 0.7f, .release = 0.1f};
    uint32_t seed = 1;
};

// Normalised to a peak of 0.9.
Signal Vocalise(const VocaliseDesc& desc, int rate = kDefaultSampleRate);

}  // namespace kr::synth
