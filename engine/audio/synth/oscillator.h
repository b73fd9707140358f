#pragma once
// Oscillators: the four classic waveforms with an optional frequency sweep.
//
//   Signal zap = Tone({.wave = Waveform::Square, .startHz = 880, .endHz = 110, .seconds = 0.3f});
//
// Square and saw are band-limited (PolyBLEP) so high notes do not alias into a fizz.
// Phase runs 0..1 per cycle; every waveform rises through zero once per cycle, which is what
// the frequency tests count.
#include "engine/audio/synth/signal.h"

namespace kr::synth {

enum class Waveform { Sine, Square, Saw, Triangle };

// How the frequency moves from startHz to endHz over a tone.
enum class Sweep { Linear, Exponential };

// A running oscillator; call Next once per output sample.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, float startPhase = 0.0f, float duty = 0.5f);

    // The current sample at frequency hz, then advances the phase by one sample.
    float Next(float hz, int sampleRate);

    float phase() const { return phase_; }
    void setPhase(float p);

private:
    Waveform wave_;
    float phase_;
    float duty_;
};

struct ToneDesc {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    // Negative: no sweep, the tone stays at startHz.
    float endHz = -1.0f;
    Sweep sweep = Sweep::Exponential;
    float amplitude = 1.0f;
    float seconds = 1.0f;
    // Fraction of the cycle a square wave spends high.
    float duty = 0.5f;
    float startPhase = 0.0f;
};

Signal Tone(const ToneDesc& desc, int rate = kDefaultSampleRate);

// Frequency of a sweep at fraction t (0..1) of the way through.
float SweepFrequency(float startHz, float endHz, Sweep sweep, float t);

}  // namespace kr::synth
