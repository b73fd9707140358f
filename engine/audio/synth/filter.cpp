/*
 * Implements recursive low-pass, high-pass and band-pass filters, one-pole and two-pole (biquad).
 * Setup turns a cutoff in Hz into coefficients, and Process then handles one sample at a time,
 * keeping earlier inputs and outputs as history. Samples therefore have to be passed in order, and
 * one filter object serves one stream. The functions that take a Signal build a fresh filter per
 * call, so no history leaks from one signal to the next.
 */
#include "engine/audio/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/oscillator.h"

namespace kr::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Keeps a cutoff inside (0, Nyquist) so the coefficients stay stable.
float SafeCutoff(float hz, int rate) {
    const float nyquist = 0.5f * static_cast<float>(rate);
    // The upper limit is 21829.5 Hz at 44100 Hz. At Nyquist itself the tangent in Warp would blow
    // up.
    return std::clamp(hz, 1.0f, nyquist * 0.99f);
}

// tan(pi fc / fs): the pre-warped cutoff of the bilinear transform.
float Warp(float cutoffHz, int rate) {
    return std::tan(std::numbers::pi_v<float> * SafeCutoff(cutoffHz, rate) / static_cast<float>(rate));
}

}  // namespace

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate) : rate_(sampleRate) { setCutoff(cutoffHz); }

// Changes the coefficients but leaves the history alone, so the cutoff can move in the middle of a
// signal, as LowPassSweep does.
void OnePoleLowPass::setCutoff(float cutoffHz) {
    const float k = Warp(cutoffHz, rate_);
    // These values pass a constant input at gain 1. With the cutoff at a quarter of the sample
    // rate, k is 1, b_ is 0.5 and a1_ is 0, so the output is the mean of two neighbouring samples.
    b_ = k / (1.0f + k);
    a1_ = (k - 1.0f) / (k + 1.0f);
}

float OnePoleLowPass::Process(float x) {
    const float y = b_ * (x + x1_) - a1_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

OnePoleHighPass::OnePoleHighPass(float cutoffHz, int sampleRate) : rate_(sampleRate) { setCutoff(cutoffHz); }

void OnePoleHighPass::setCutoff(float cutoffHz) {
    const float k = Warp(cutoffHz, rate_);
    b_ = 1.0f / (1.0f + k);
    a1_ = (k - 1.0f) / (k + 1.0f);
}

float OnePoleHighPass::Process(float x) {
    // Taking the difference of inputs is what removes a constant level.
    const float y = b_ * (x - x1_) - a1_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

Biquad Biquad::LowPass(float cutoffHz, float q, int rate) {
    const float w = kTwoPi * SafeCutoff(cutoffHz, rate) / static_cast<float>(rate);
    // A higher q gives a smaller alpha and a sharper resonance. The floor of 0.01 avoids a
    // division by zero.
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.01f));
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    Biquad f;
    // Dividing all coefficients by a0 here saves Process a division per sample.
    f.b0_ = (1.0f - c) * 0.5f / a0;
    f.b1_ = (1.0f - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(float cutoffHz, float q, int rate) {
    const float w = kTwoPi * SafeCutoff(cutoffHz, rate) / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.01f));
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    Biquad f;
    f.b0_ = (1.0f + c) * 0.5f / a0;
    f.b1_ = -(1.0f + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(float centreHz, float q, int rate) {
    const float w = kTwoPi * SafeCutoff(centreHz, rate) / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.01f));
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    Biquad f;
    // The input coefficients sum to zero, which blocks a constant level, and the gain at the
    // centre frequency is 1.
    f.b0_ = alpha / a0;
    f.b1_ = 0.0f;
    f.b2_ = -alpha / a0;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

void Biquad::RetuneBandPass(float centreHz, float q, int rate) {
    // Copies only the coefficients. Assigning the whole filter would replace the history too and
    // could be heard as a click.
    const Biquad f = BandPass(centreHz, q, rate);
    b0_ = f.b0_;
    b1_ = f.b1_;
    b2_ = f.b2_;
    a1_ = f.a1_;
    a2_ = f.a2_;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be shifted first, or both slots would end up holding the newest
    // sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void LowPass(Signal& s, float cutoffHz) {
    OnePoleLowPass f(cutoffHz, s.sampleRate);
    for (float& v : s.samples) v = f.Process(v);
}

void HighPass(Signal& s, float cutoffHz) {
    OnePoleHighPass f(cutoffHz, s.sampleRate);
    for (float& v : s.samples) v = f.Process(v);
}

void BandPass(Signal& s, float centreHz, float q) {
    Biquad f = Biquad::BandPass(centreHz, q, s.sampleRate);
    for (float& v : s.samples) v = f.Process(v);
}

void LowPassSweep(Signal& s, float startHz, float endHz) {
    OnePoleLowPass f(startHz, s.sampleRate);
    const size_t n = s.size();
    // Maps the first sample to 0 and the last to 1; a single sample would otherwise divide by
    // zero.
    const float inv = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // Recomputing the coefficient every 32 samples is smooth enough to hear no steps.
        if ((i & 31u) == 0) f.setCutoff(SweepFrequency(startHz, endHz, Sweep::Exponential, static_cast<float>(i) * inv));
        s.samples[i] = f.Process(s.samples[i]);
    }
}

}  // namespace kr::synth
