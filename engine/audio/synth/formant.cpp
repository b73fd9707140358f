/*
 * Makes a voice-like sound by sending a sawtooth mixed with noise through three band-pass filters
 * tuned to a vowel's resonances. Vocalise looks up the start and end vowels, then glides filters
 * and pitch together through the sound. The oscillator, the filters and the noise generator carry
 * state from one sample to the next, so samples must be made in order. Envelope and normalisation
 * follow, once the whole signal exists.
 */
#include "engine/audio/synth/formant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

namespace kr::synth {

Formants VowelFormants(Vowel v, float size) {
    // First three formants (Hz) and their relative levels, from the classic vowel charts.
    static const Formants kTable[5] = {
        {{730, 1090, 2440}, {1.0f, 0.50f, 0.25f}},  // A as in "father"
        {{530, 1840, 2480}, {1.0f, 0.45f, 0.30f}},  // E as in "bed"
        {{270, 2290, 3010}, {1.0f, 0.30f, 0.25f}},  // I as in "beet"
        {{570, 840, 2410}, {1.0f, 0.60f, 0.15f}},   // O as in "bought"
        {{300, 870, 2240}, {1.0f, 0.35f, 0.10f}},   // U as in "boot"
    };
    // The enum value is the row index, so the table must keep the order in which Vowel declares
    // its names.
    Formants f = kTable[static_cast<int>(v)];
    for (float& hz : f.hz) hz *= size;
    return f;
}

Signal Vocalise(const VocaliseDesc& d, int rate) {
    // The held time is the total minus the release: 0.3 s with a 0.1 s release holds for 0.2 s.
    // ApplyEnvelope below must get the same value.
    Signal out = Signal::Silence(d.env.Length(std::max(0.0f, d.seconds - d.env.release)), rate);
    const Formants a = VowelFormants(d.from, d.formantSize);
    const Formants b = VowelFormants(d.to, d.formantSize);
    Biquad bands[3] = {Biquad::BandPass(a.hz[0], 6.0f, rate), Biquad::BandPass(a.hz[1], 8.0f, rate),
                       Biquad::BandPass(a.hz[2], 10.0f, rate)};
    Oscillator glottis(Waveform::Saw);
    NoiseRng rng(d.seed);
    OnePoleLowPass jitterSmooth(8.0f, rate);
    const size_t n = out.size();
    const float inv = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    float gains[3] = {a.gain[0], a.gain[1], a.gain[2]};
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * inv;
        // Retuning every 32nd sample saves recomputing the coefficients each time; i = 0 is
        // included.
        if ((i & 31u) == 0) {
            // The mouth moves smoothly from one vowel to the other.
            const float m = t * t * (3.0f - 2.0f * t);
            for (int k = 0; k < 3; ++k) {
                const float hz = a.hz[k] + (b.hz[k] - a.hz[k]) * m;
                bands[k].RetuneBandPass(hz, 6.0f + 2.0f * static_cast<float>(k), rate);
                gains[k] = a.gain[k] + (b.gain[k] - a.gain[k]) * m;
            }
        }
        float hz = SweepFrequency(d.startHz, d.endHz, Sweep::Exponential, t);
        if (d.jitterCents > 0.0f) {
            // Jitter takes an extra draw from rng per sample, so switching it on also changes the
            // breath noise of a given seed.
            hz *= std::pow(2.0f, d.jitterCents / 1200.0f * 4.0f * jitterSmooth.Process(rng.NextBipolar()));
        }
        const float source = (1.0f - d.breath) * glottis.Next(hz, rate) + d.breath * rng.NextBipolar();
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) v += gains[k] * bands[k].Process(source);
        out.samples[i] = v;
    }
    ApplyEnvelope(out, d.env, std::max(0.0f, d.seconds - d.env.release));
    Normalize(out, 0.9f);
    return out;
}

}  // namespace kr::synth
