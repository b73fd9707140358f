#pragma once
// Stock instruments for the sequencer: a subtractive synth voice and three drums.
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sequencer.h"

namespace kr::synth {

struct SynthVoiceDesc {
    Waveform wave = Waveform::Saw;
    Adsr env{};
    // One-pole low-pass on the voice; 0 leaves it open.
    float cutoffHz = 0.0f;
    // A second oscillator this many cents sharp thickens the sound; 0 uses one oscillator.
    float detuneCents = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float gain = 0.5f;
};

Instrument SynthVoice(const SynthVoiceDesc& desc);

// Drums ignore the note's pitch; velocity scales them.
Instrument KickDrum(float gain = 1.0f);
Instrument SnareDrum(float gain = 0.6f, uint32_t seed = 7);
Instrument HiHat(float gain = 0.3f, uint32_t seed = 11);

}  // namespace kr::synth
