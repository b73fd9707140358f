/*
 * Renders fixed recipes into ready signals. The effect presets layer tones and noise, shape them
 * with filters and envelopes, and in some cases distort the result; the grunt starts from
 * Vocalise, and the music loop from step patterns played by the stock instruments. Noise seeds are
 * constants or derived from the arguments, which keeps results repeatable. Each recipe normalises
 * last, because the earlier steps change the peak.
 */
#include "engine/audio/synth/presets.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/formant.h"
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sequencer.h"

namespace kr::synth::presets {

Signal EngineHumLoop() {
    // Whole numbers of cycles per second everywhere, so one second closes on itself; the
    // short crossfade only has to hide the noise.
    constexpr float kSeconds = 1.05f;
    // The extra 0.05 s is the material for the crossfade at the end, so the two lengths must
    // change together.
    Mixdown m(kSeconds);
    // endHz is left at its negative default, which holds the pitch steady; a sweep would make the
    // ends of the loop differ.
    m.Add(Tone({.wave = Waveform::Saw, .startHz = 55.0f, .seconds = kSeconds}), 0.6f);
    m.Add(Tone({.wave = Waveform::Square, .startHz = 110.0f, .seconds = kSeconds, .duty = 0.3f}), 0.25f);
    Signal rumble = PinkNoise(kSeconds, 3);
    LowPass(rumble, 400.0f);
    m.Add(rumble, 0.5f);
    Signal s = m.Take();
    LowPass(s, 900.0f);
    // The cylinder beat: loudness pulsing 25 times a second.
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.sampleRate);
        // The factor swings between 0.4 and 1.0, so the hum never drops out. At 25 Hz it completes
        // whole cycles in one second, as the tones do.
        s.samples[i] *= 0.7f + 0.3f * std::sin(twoPi * 25.0f * t);
    }
    Distort(s, 1.5f);
    // Closing the loop comes after the filtering, pulsing and distortion, since changing the
    // samples unevenly afterwards could open the seam again.
    MakeSeamlessLoop(s, 0.05f);
    Normalize(s, 0.8f);
    return s;
}

Signal HitThump() {
    Signal body = Tone({.wave = Waveform::Sine, .startHz = 130.0f, .endHz = 45.0f, .seconds = 0.3f});
    ApplyExpDecay(body, 0.06f);
    Signal crack = WhiteNoise(0.08f, 21);
    LowPass(crack, 2500.0f);
    ApplyExpDecay(crack, 0.012f);
    // Starts empty and grows to 0.3 s, the length of the body.
    Mixdown m;
    m.Add(body, 1.0f);
    // The crack enters 2 ms after the body and ends at 0.082 s, so the rest of the sound is the
    // low tone alone.
    m.Add(crack, 0.6f, 0.002f);
    Signal s = m.Take();
    Distort(s, 3.0f);
    FadeOut(s, 0.03f);
    Normalize(s, 0.95f);
    return s;
}

Signal SwingWhoosh() {
    constexpr float kSeconds = 0.4f;
    Signal s = PinkNoise(kSeconds, 5);
    LowPassSweep(s, 250.0f, 3500.0f);
    HighPass(s, 150.0f);
    // Attack and decay fill the 0.2 s hold (0.16 + 0.04) and the release takes the other 0.2 s,
    // which together match kSeconds. Change one of these and the others need adjusting.
    ApplyEnvelope(s, Adsr{.attack = 0.16f, .decay = 0.04f, .sustain = 0.8f, .release = 0.2f}, 0.2f);
    Normalize(s, 0.9f);
    return s;
}

Signal CoinChime() {
    // A bell-ish note: fundamental plus a quiet octave-and-a-fifth partial.
    auto bell = [](float hz, float seconds) {
        Mixdown m(seconds);
        m.Add(Tone({.wave = Waveform::Sine, .startHz = hz, .seconds = seconds}), 1.0f);
        m.Add(Tone({.wave = Waveform::Sine, .startHz = hz * 3.0f, .seconds = seconds}), 0.25f);
        Signal s = m.Take();
        // The hold lasts the whole note and the release is zero, so the envelope shapes only the
        // onset and the level; the dying away comes from the exponential decay below.
        ApplyEnvelope(s, Adsr{.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.0f}, seconds);
        // Tied to the length, so both notes die away in the same proportion: 0.036 s for the short
        // one, 0.135 s for the long one.
        ApplyExpDecay(s, seconds * 0.3f);
        return s;
    };
    Mixdown m;
    m.Add(bell(MidiToHz(83.0f), 0.12f), 0.7f);         // B5
    // Starts 0.04 s before the first note ends, so the two overlap, and stretches the mix to 0.53
    // s.
    m.Add(bell(MidiToHz(88.0f), 0.45f), 0.8f, 0.08f);  // E6
    Signal s = m.Take();
    Echo(s, {.delaySeconds = 0.09f, .feedback = 0.3f, .wet = 0.25f});
    FadeOut(s, 0.02f);
    Normalize(s, 0.85f);
    return s;
}

Signal HurtGrunt(bool male, int variant) {
    struct Shape {
        Vowel from, to;
        float pitch;
        float seconds;
    };
    static const Shape kShapes[4] = {
        {Vowel::A, Vowel::U, 1.0f, 0.32f},   // "ugh"
        {Vowel::E, Vowel::A, 1.12f, 0.26f},  // "eah"
        {Vowel::O, Vowel::U, 0.9f, 0.36f},   // "oof"
        {Vowel::A, Vowel::O, 1.2f, 0.22f},   // "ah"
    };
    // In C++ the remainder of a negative number is negative, so 4 is added before the second
    // remainder: -1 becomes 3, and any int picks a valid row.
    const Shape& sh = kShapes[((variant % 4) + 4) % 4];
    const float base = male ? 150.0f : 300.0f;
    // The pitch falls through the cry. For the male voice and variant 0 it goes from 172.5 Hz to
    // 105 Hz.
    Signal s = Vocalise({.startHz = base * sh.pitch * 1.15f,
                         .endHz = base * sh.pitch * 0.7f,
                         .from = sh.from,
                         .to = sh.to,
                         .seconds = sh.seconds,
                         .formantSize = male ? 1.0f : 1.18f,
                         .breath = 0.25f,
                         .jitterCents = 35.0f,
                         .env = {.attack = 0.008f, .decay = 0.06f, .sustain = 0.6f, .release = 0.09f},
                         .seed = static_cast<uint32_t>(17 + variant + (male ? 0 : 100))});
    Distort(s, 2.0f);
    FadeOut(s, 0.01f);
    Normalize(s, 0.9f);
    return s;
}

Signal MusicLoop() {
    // Every pattern here has 16 steps and every order four entries, so the tracks end together. A
    // longer track would stretch the loop and leave the others silent at its end.
    Track kick{.name = "kick", .instrument = KickDrum(), .gain = 0.9f};
    kick.patterns.push_back(ParseSteps("C2 . . . C2 . . . C2 . . . C2 . C2 .").pattern);
    kick.order = {0, 0, 0, 0};

    Track snare{.name = "snare", .instrument = SnareDrum(), .gain = 0.5f};
    snare.patterns.push_back(ParseSteps(". . . . C3 . . . . . . . C3 . . .").pattern);
    snare.order = {0, 0, 0, 0};

    Track hat{.name = "hat", .instrument = HiHat(), .gain = 0.35f};
    hat.patterns.push_back(ParseSteps(". . C5 . . . C5 . . . C5 . . . C5 C5").pattern);
    hat.order = {0, 0, 0, 0};

    Track bass{.name = "bass",
               .instrument = SynthVoice({.wave = Waveform::Saw,
                                         .env = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.05f},
                                         .cutoffHz = 600.0f,
                                         .detuneCents = 8.0f,
                                         .gain = 0.8f}),
               .gain = 0.6f};
    bass.patterns.push_back(ParseSteps("A1 - A2 . A1 - A2 . A1 - A2 . G1 - G2 .").pattern);
    bass.patterns.push_back(ParseSteps("F1 - F2 . F1 - F2 . G1 - G2 . G1 - E2 .").pattern);
    // Bass and lead both move to their second pattern at the third bar, so the harmony and the
    // melody change together.
    bass.order = {0, 0, 1, 1};

    Track lead{.name = "lead",
               .instrument = SynthVoice({.wave = Waveform::Square,
                                         .env = {.attack = 0.01f, .decay = 0.15f, .sustain = 0.5f, .release = 0.12f},
                                         .cutoffHz = 2500.0f,
                                         .vibratoHz = 5.5f,
                                         .vibratoCents = 12.0f,
                                         .gain = 0.5f}),
               .gain = 0.35f};
    lead.patterns.push_back(ParseSteps("A4 - C5 - E5 - . D5 C5 - B4 - G4 - - .").pattern);
    lead.patterns.push_back(ParseSteps("F4 - A4 - C5 - . B4 A4 - G4 - E4 - - -").pattern);
    lead.order = {0, 0, 1, 1};

    Song song{.bpm = 128.0f, .tracks = {kick, snare, hat, bass, lead}};
    // Looping wraps the tails of the last notes onto the start, so the length stays exact and the
    // repeat has no gap.
    Signal s = RenderSong(song, true);
    Normalize(s, 0.9f);
    return s;
}

}  // namespace kr::synth::presets
