/*
 * Sums signals sample by sample, either wrapping inside a fixed length or growing the target;
 * Mixdown uses the growing form.
 */
#include "engine/audio/synth/mix.h"

namespace kr::synth {

void AddInto(Signal& dst, const Signal& src, float gain, size_t offset, bool wrap) {
    if (src.empty()) return;
    if (wrap && !dst.empty()) {
        const size_t n = dst.size();
        // With 10 samples and offset 8, four source samples land on 8, 9, 0 and 1. A longer source
        // goes round again.
        size_t j = offset % n;
        for (float v : src.samples) {
            dst.samples[j] += gain * v;
            if (++j == n) j = 0;
        }
        return;
    }
    if (dst.size() < offset + src.size()) dst.samples.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst.samples[offset + i] += gain * src.samples[i];
}

Mixdown::Mixdown(float minSeconds, int rate) { out_ = Signal::Silence(minSeconds, rate); }

void Mixdown::Add(const Signal& voice, float gain, float offsetSeconds) {
    AddInto(out_, voice, gain, SecondsToSamples(offsetSeconds, out_.sampleRate), false);
}

}  // namespace kr::synth
