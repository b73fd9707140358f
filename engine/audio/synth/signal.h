#pragma once
// Signal: a mono float buffer at a sample rate, the working material of the synthesiser.
// Every generator, filter and effect in engine/audio/synth reads or writes one. A finished
// sound becomes an AudioClip with AudioClip::FromSignal.
#include <cstddef>
#include <vector>

namespace kr::synth {

inline constexpr int kDefaultSampleRate = 44100;

struct Signal {
    int sampleRate = kDefaultSampleRate;
    std::vector<float> samples{};

    static Signal Silence(float seconds, int rate = kDefaultSampleRate);

    size_t size() const { return samples.size(); }
    bool empty() const { return samples.empty(); }
    float duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    float& operator[](size_t i) { return samples[i]; }
    float operator[](size_t i) const { return samples[i]; }
};

// Rounded to the nearest sample; negative times give 0.
size_t SecondsToSamples(float seconds, int rate);

// Largest absolute sample value (0 for an empty signal).
float Peak(const Signal& s);
// Root mean square over the whole signal (0 for an empty signal).
float Rms(const Signal& s);
// Root mean square over [begin, end) samples, clamped to the signal.
float Rms(const Signal& s, size_t begin, size_t end);

void Scale(Signal& s, float gain);

}  // namespace kr::synth
