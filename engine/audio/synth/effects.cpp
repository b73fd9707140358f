/*
 * Rewrites a signal's samples in place, one effect per call. Distort, HardClip and Normalize keep
 * the length, while Echo can lengthen the signal and MakeSeamlessLoop shortens it, so the order in
 * which effects are applied changes the result.
 */
#include "engine/audio/synth/effects.h"

#include <algorithm>
#include <cmath>

namespace kr::synth {

void Distort(Signal& s, float drive) {
    if (drive <= 0.0f) return;
    const float norm = 1.0f / std::tanh(drive);
    for (float& v : s.samples) v = std::tanh(drive * v) * norm;
}

void HardClip(Signal& s, float limit) {
    limit = std::fabs(limit);
    for (float& v : s.samples) v = std::clamp(v, -limit, limit);
}

void Echo(Signal& s, const EchoDesc& d) {
    const size_t delay = SecondsToSamples(d.delaySeconds, s.sampleRate);
    const float feedback = std::clamp(d.feedback, 0.0f, 0.95f);
    if (delay == 0 || s.empty()) return;
    if (d.extendTail && feedback > 0.0f) {
        // Repeats until the level drops under 1/1000 (-60 dB).
        const float repeats = std::ceil(std::log(0.001f) / std::log(feedback));
        // With feedback 0.5 this is 10 repeats; at 0.25 s each the signal grows by 2.5 s.
        s.samples.resize(s.size() + static_cast<size_t>(repeats) * delay, 0.0f);
    } else if (d.extendTail) {
        // Without feedback there is a single repeat, and the logarithm above would have no finite
        // value.
        s.samples.resize(s.size() + delay, 0.0f);
    }
    // The delay line holds the wet signal so each repeat feeds the next.
    std::vector<float> line(s.size(), 0.0f);
    for (size_t i = delay; i < s.size(); ++i) {
        line[i] = s.samples[i - delay] + feedback * line[i - delay];
    }
    for (size_t i = 0; i < s.size(); ++i) s.samples[i] += d.wet * line[i];
}

void Normalize(Signal& s, float peak) {
    const float current = Peak(s);
    if (current <= 0.0f) return;
    Scale(s, peak / current);
}

void MakeSeamlessLoop(Signal& s, float crossfadeSeconds) {
    size_t n = SecondsToSamples(crossfadeSeconds, s.sampleRate);
    // At most half the signal, so the tail never overlaps the start it is blended into.
    n = std::min(n, s.size() / 2);
    if (n == 0) return;
    const size_t tail = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Equal-power blend keeps the loudness steady through the join.
        const float in = std::sin(t * 1.5707963f);
        const float out = std::cos(t * 1.5707963f);
        // At i = 0 this is purely samples[tail], the sample that originally followed the new last
        // one, so the wrap is continuous.
        s.samples[i] = s.samples[i] * in + s.samples[tail + i] * out;
    }
    s.samples.resize(tail);
}

}  // namespace kr::synth
