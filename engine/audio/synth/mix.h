#pragma once
// Mixing several voices into one signal, each with its own gain and start time.
//
//   Mixdown m(0.6f);                       // at least 0.6 s long
//   m.Add(thump, 1.0f);
//   m.Add(crack, 0.5f, 0.01f);            // 10 ms later
//   Signal hit = m.Take();
#include "engine/audio/synth/signal.h"

namespace kr::synth {

// Adds src * gain into dst starting at sample offset. When wrap is set, samples that run past
// dst's end continue from its start (for loops); otherwise dst grows to hold them.
void AddInto(Signal& dst, const Signal& src, float gain, size_t offset, bool wrap);

class Mixdown {
public:
    explicit Mixdown(float minSeconds = 0.0f, int rate = kDefaultSampleRate);

    // A voice with a different sample rate is an error of the caller; it is mixed as if it
    // had this rate, so keep every voice at the mixdown's rate.
    void Add(const Signal& voice, float gain = 1.0f, float offsetSeconds = 0.0f);

    const Signal& signal() const { return out_; }
    Signal Take() { return std::move(out_); }

private:
    Signal out_;
};

}  // namespace kr::synth
