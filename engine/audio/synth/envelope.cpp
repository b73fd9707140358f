/*
 * Computes loudness curves and multiplies signals by them. Adsr works out its level from the time
 * alone and keeps no running state, so ValueAt can be asked in any order; the decay and the fades
 * work directly on the samples.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace kr::synth {
namespace {

// Level while the note is held (before release).
float HeldLevel(const Adsr& e, float t) {
    if (t < 0.0f) return 0.0f;
    // A zero attack or decay fails its test, so neither division sees a zero.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
    return e.sustain;
}

}  // namespace

float Adsr::ValueAt(float t, float heldSeconds) const {
    heldSeconds = std::max(0.0f, heldSeconds);
    if (t < 0.0f) return 0.0f;
    if (t < heldSeconds) return HeldLevel(*this, t);
    // Release starts from the level reached: with a 0.1 s attack and a 0.05 s hold, it falls from
    // 0.5.
    const float from = HeldLevel(*this, heldSeconds);
    if (release <= 0.0f) return 0.0f;
    const float r = (t - heldSeconds) / release;
    return r >= 1.0f ? 0.0f : from * (1.0f - r);
}

float Adsr::Length(float heldSeconds) const { return std::max(0.0f, heldSeconds) + std::max(0.0f, release); }

void ApplyEnvelope(Signal& s, const Adsr& env, float heldSeconds) {
    const float dt = 1.0f / static_cast<float>(s.sampleRate);
    for (size_t i = 0; i < s.size(); ++i) s.samples[i] *= env.ValueAt(static_cast<float>(i) * dt, heldSeconds);
}

void ApplyExpDecay(Signal& s, float halfLifeSeconds) {
    if (halfLifeSeconds <= 0.0f) return;
    // One multiply per sample instead of a pow.
    const float k = std::pow(0.5f, 1.0f / (halfLifeSeconds * static_cast<float>(s.sampleRate)));
    float g = 1.0f;
    for (float& v : s.samples) {
        v *= g;
        g *= k;
    }
}

void FadeIn(Signal& s, float seconds) {
    const size_t n = std::min(SecondsToSamples(seconds, s.sampleRate), s.size());
    for (size_t i = 0; i < n; ++i) s.samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Signal& s, float seconds) {
    const size_t n = std::min(SecondsToSamples(seconds, s.sampleRate), s.size());
    const size_t start = s.size() - n;
    // The last sample gets exactly 0: for n = 4 the factors are 0.75, 0.5, 0.25, 0.
    for (size_t i = 0; i < n; ++i) s.samples[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

}  // namespace kr::synth
