/*
 * Generates waveforms from a phase that runs from 0 to 1 per cycle. Next reads the sample at the
 * current phase and only then advances it by the frequency over the sample rate, so the pitch may
 * change at every call without a jump in phase. Tone drives one oscillator over a whole signal and
 * asks SweepFrequency for the pitch at each sample.
 */
#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kr::synth {
namespace {

// Softens the step of a discontinuous waveform over one sample either side of it.
float PolyBlep(float t, float dt) {
    // Here t is the phase measured from the jump and dt the phase step per sample. At t = 0 the
    // result is -1, which puts a square wave's rising edge at 1 - 1 = 0, midway between its
    // levels.
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap01(float p) {
    // A tiny negative p can round to exactly 1 after the subtraction, so that case is folded back
    // to 0.
    p -= std::floor(p);
    return p >= 1.0f ? 0.0f : p;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, float startPhase, float duty)
    : wave_(wave), phase_(Wrap01(startPhase)), duty_(std::clamp(duty, 0.01f, 0.99f)) {}

void Oscillator::setPhase(float p) { phase_ = Wrap01(p); }

float Oscillator::Next(float hz, int sampleRate) {
    const float dt = sampleRate > 0 ? std::fabs(hz) / static_cast<float>(sampleRate) : 0.0f;
    const float p = phase_;
    float v = 0.0f;
    switch (wave_) {
        case Waveform::Sine:
            v = std::sin(2.0f * std::numbers::pi_v<float> * p);
            break;
        case Waveform::Square: {
            // Rises at phase 0, falls at the duty point.
            v = p < duty_ ? 1.0f : -1.0f;
            v += PolyBlep(p, dt);
            // Shifts the phase so that the falling edge sits at 0. It is subtracted because this
            // jump goes down.
            v -= PolyBlep(Wrap01(p - duty_ + 1.0f), dt);
            break;
        }
        case Waveform::Saw: {
            // Shifted half a cycle so it crosses zero rising mid-ramp, like the others at 0.
            const float q = Wrap01(p + 0.5f);
            v = 2.0f * q - 1.0f;
            v -= PolyBlep(q, dt);
            break;
        }
        case Waveform::Triangle:
            // 0 at phase 0, +1 at 0.25, -1 at 0.75.
            v = p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
            break;
    }
    phase_ = Wrap01(phase_ + dt);
    return v;
}

float SweepFrequency(float startHz, float endHz, Sweep sweep, float t) {
    if (endHz < 0.0f) return startHz;
    t = std::clamp(t, 0.0f, 1.0f);
    // A ratio needs both ends above zero; otherwise the sweep is linear. From 880 to 110 Hz,
    // halfway gives about 311 Hz, where a linear sweep would give 495.
    if (sweep == Sweep::Exponential && startHz > 0.0f && endHz > 0.0f) {
        return startHz * std::pow(endHz / startHz, t);
    }
    return startHz + (endHz - startHz) * t;
}

Signal Tone(const ToneDesc& desc, int rate) {
    Signal s = Signal::Silence(desc.seconds, rate);
    Oscillator osc(desc.wave, desc.startPhase, desc.duty);
    const size_t n = s.size();
    // Dividing by n - 1 makes the last sample land exactly on endHz; a single sample uses t = 0.
    const float inv = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float hz = SweepFrequency(desc.startHz, desc.endHz, desc.sweep, static_cast<float>(i) * inv);
        s.samples[i] = desc.amplitude * osc.Next(hz, rate);
    }
    return s;
}

}  // namespace kr::synth
