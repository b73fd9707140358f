/*
 * Builds instruments as closures that turn one NoteContext into a finished signal. Settings are
 * captured by value, so an instrument outlives the description it came from, and each call makes
 * new oscillators or noise, so notes share no state. The synth voice takes its length from the
 * held time and its envelope, while the drums have fixed lengths. Level is applied last, as the
 * instrument's gain times the note's velocity.
 */
#include "engine/audio/synth/instruments.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/noise.h"

namespace kr::synth {

Instrument SynthVoice(const SynthVoiceDesc& desc) {
    return [desc](const NoteContext& n) {
        Signal s = Signal::Silence(desc.env.Length(n.heldSeconds), n.sampleRate);
        Oscillator a(desc.wave);
        // Starting at a different phase keeps the two oscillators from lining up at the start of
        // the note.
        Oscillator b(desc.wave, 0.37f);
        // 1200 cents make an octave, so 8 cents give a ratio of about 1.0046; at 110 Hz the pair
        // beats about once every two seconds.
        const float detune = std::pow(2.0f, desc.detuneCents / 1200.0f);
        const bool twin = desc.detuneCents != 0.0f;
        const float twoPi = 2.0f * std::numbers::pi_v<float>;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n.sampleRate);
            float hz = n.hz;
            if (desc.vibratoHz > 0.0f) hz *= std::pow(2.0f, desc.vibratoCents / 1200.0f * std::sin(twoPi * desc.vibratoHz * t));
            float v = a.Next(hz, n.sampleRate);
            // Halving the sum keeps two oscillators at about the peak level of one.
            if (twin) v = 0.5f * (v + b.Next(hz * detune, n.sampleRate));
            s.samples[i] = v;
        }
        if (desc.cutoffHz > 0.0f) LowPass(s, desc.cutoffHz);
        ApplyEnvelope(s, desc.env, n.heldSeconds);
        Scale(s, desc.gain * n.velocity);
        return s;
    };
}

Instrument KickDrum(float gain) {
    return [gain](const NoteContext& n) {
        // A sine dropping fast from a knock to a low boom.
        Signal body = Tone({.wave = Waveform::Sine, .startHz = 160.0f, .endHz = 42.0f, .seconds = 0.35f}, n.sampleRate);
        ApplyExpDecay(body, 0.07f);
        FadeOut(body, 0.05f);
        Scale(body, gain * n.velocity);
        return body;
    };
}

Instrument SnareDrum(float gain, uint32_t seed) {
    return [gain, seed](const NoteContext& n) {
        Signal rattle = WhiteNoise(0.25f, seed, 1.0f, n.sampleRate);
        BandPass(rattle, 3000.0f, 0.8f);
        ApplyExpDecay(rattle, 0.045f);
        Signal tone = Tone({.wave = Waveform::Triangle, .startHz = 210.0f, .endHz = 170.0f, .seconds = 0.12f}, n.sampleRate);
        ApplyExpDecay(tone, 0.03f);
        // With no minimum length the mix grows to its longest part, the 0.25 s rattle.
        Mixdown m(0.0f, n.sampleRate);
        m.Add(rattle, 1.6f);
        m.Add(tone, 0.6f);
        Signal s = m.Take();
        FadeOut(s, 0.02f);
        Scale(s, gain * n.velocity);
        return s;
    };
}

Instrument HiHat(float gain, uint32_t seed) {
    return [gain, seed](const NoteContext& n) {
        Signal s = WhiteNoise(0.08f, seed, 1.0f, n.sampleRate);
        // Two first-order passes add up to 12 dB per octave below the cutoff.
        HighPass(s, 7000.0f);
        HighPass(s, 7000.0f);
        ApplyExpDecay(s, 0.015f);
        FadeOut(s, 0.01f);
        Scale(s, gain * n.velocity);
        return s;
    };
}

}  // namespace kr::synth
