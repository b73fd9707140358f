#pragma once
// Filters. The first-order pair is cheap and gentle (6 dB per octave); the biquads
// (from the usual "audio EQ cookbook" formulas) are steeper and can ring at high Q.
//
//   LowPass(noise, 800.0f);            // a muffled rumble
//   BandPass(noise, 1200.0f, 4.0f);    // a whistle of wind
#include "engine/audio/synth/signal.h"

namespace kr::synth {

// First-order sections from the bilinear transform (cutoff pre-warped), so their response
// matches the analogue RC filter's -3 dB point and reaches exactly 0 (low-pass) or 1
// (high-pass) at the top of the band.
class OnePoleLowPass {
public:
    OnePoleLowPass(float cutoffHz, int sampleRate);
    void setCutoff(float cutoffHz);
    float Process(float x);

private:
    int rate_;
    float b_ = 0.0f;   // both feed-forward taps
    float a1_ = 0.0f;
    float x1_ = 0.0f;
    float y1_ = 0.0f;
};

class OnePoleHighPass {
public:
    OnePoleHighPass(float cutoffHz, int sampleRate);
    void setCutoff(float cutoffHz);
    float Process(float x);

private:
    int rate_;
    float b_ = 0.0f;   // x - x_prev, scaled
    float a1_ = 0.0f;
    float x1_ = 0.0f;
    float y1_ = 0.0f;
};

// Direct form I second-order section.
class Biquad {
public:
    static Biquad LowPass(float cutoffHz, float q, int sampleRate);
    static Biquad HighPass(float cutoffHz, float q, int sampleRate);
    // Peak gain 1 at centreHz; q = centre / bandwidth.
    static Biquad BandPass(float centreHz, float q, int sampleRate);

    float Process(float x);
    // Moves a band-pass to a new centre and Q, keeping its state, for gliding filters.
    void RetuneBandPass(float centreHz, float q, int sampleRate);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Whole-signal helpers.
void LowPass(Signal& s, float cutoffHz);
void HighPass(Signal& s, float cutoffHz);
void BandPass(Signal& s, float centreHz, float q);
// A low-pass whose cutoff glides from startHz to endHz (exponentially) over the signal:
// the classic "filter sweep" of whooshes and risers.
void LowPassSweep(Signal& s, float startHz, float endHz);

}  // namespace kr::synth
