#pragma once
// Effects applied to a whole signal in place: drive, clipping, echo, normalisation, loops.
#include "engine/audio/synth/signal.h"

namespace kr::synth {

// Soft saturation: tanh(drive * x) scaled so that a full-scale input stays at full scale.
// drive 1 is nearly clean; 5-10 growls.
void Distort(Signal& s, float drive);

// Cuts every sample to [-limit, limit].
void HardClip(Signal& s, float limit);

struct EchoDesc {
    float delaySeconds = 0.25f;
    // Loudness of each repeat relative to the one before (0..<1).
    float feedback = 0.4f;
    // Level of the repeats added to the dry sound.
    float wet = 0.5f;
    // Grow the signal so the repeats can ring out until they fall below -60 dB.
    bool extendTail = true;
};

void Echo(Signal& s, const EchoDesc& desc);

// Scales so the loudest sample is exactly peak (default a little under full scale to leave
// room for the device's resampler). Silence stays silence.
void Normalize(Signal& s, float peak = 0.98f);

// Makes a loop click-free: the last crossfadeSeconds are blended into the start and cut off,
// so playing the result over and over has no seam. The signal gets shorter by that much.
void MakeSeamlessLoop(Signal& s, float crossfadeSeconds);

}  // namespace kr::synth
