/*
 * Builds silent buffers, turns times into sample counts, and measures or scales the samples of a
 * signal in place.
 */
#include "engine/audio/synth/signal.h"

#include <algorithm>
#include <cmath>

namespace kr::synth {

Signal Signal::Silence(float seconds, int rate) {
    Signal s;
    s.sampleRate = rate;
    s.samples.assign(SecondsToSamples(seconds, rate), 0.0f);
    return s;
}

size_t SecondsToSamples(float seconds, int rate) {
    // Written as a negated test so that a NaN time, which fails every comparison, also gives 0.
    if (!(seconds > 0.0f) || rate <= 0) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

float Peak(const Signal& s) {
    float peak = 0.0f;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Rms(const Signal& s, size_t begin, size_t end) {
    // Clamping end first lets a range past the buffer shrink to nothing, which returns 0 before
    // the division by its length.
    end = std::min(end, s.samples.size());
    if (begin >= end) return 0.0f;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s.samples[i]) * s.samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float Rms(const Signal& s) { return Rms(s, 0, s.samples.size()); }

void Scale(Signal& s, float gain) {
    for (float& v : s.samples) v *= gain;
}

}  // namespace kr::synth
