#pragma once
// Envelopes shape a sound's loudness over time.
//
//   Adsr pluck{.attack = 0.005f, .decay = 0.15f, .sustain = 0.3f, .release = 0.2f};
//   ApplyEnvelope(tone, pluck, 0.25f);   // note held 0.25 s, then released
#include "engine/audio/synth/signal.h"

namespace kr::synth {

// Attack (0 -> 1), decay (1 -> sustain), hold at sustain, release (-> 0), all linear.
// A note released before its attack or decay has finished releases from wherever it was.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    // Level at t seconds after note-on for a note held heldSeconds.
    float ValueAt(float t, float heldSeconds) const;
    // Seconds from note-on until the level reaches 0.
    float Length(float heldSeconds) const;
};

// Multiplies the signal by the envelope, sample by sample; samples after the release are 0.
void ApplyEnvelope(Signal& s, const Adsr& env, float heldSeconds);

// Multiplies by 2^(-t / halfLife): the natural fade of a struck or plucked thing.
void ApplyExpDecay(Signal& s, float halfLifeSeconds);

// Linear fades over the first or last seconds of the signal.
void FadeIn(Signal& s, float seconds);
void FadeOut(Signal& s, float seconds);

}  // namespace kr::synth
