/*
 * Builds each sound effect in code as a signal: tones and noise are made, filtered, given a decay
 * or envelope, laid into a Mixdown at a gain and start time, then often distorted or echoed. The
 * small helpers at the top supply the common layers, and one-shot recipes end in Finish, which
 * fades the tail and sets the peak. The two loops skip Finish, because a fade at the end would be
 * heard as a dip on every repeat. Noise takes fixed seeds and no state is kept between calls, so a
 * recipe can be called in any order and gives the same samples.
 */
#include "game/camera_fx/sfx_recipes.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/formant.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/presets.h"
#include "engine/audio/synth/sequencer.h"
#include "game/camera_fx/sound_resource.h"

namespace kr::sfx {

using namespace synth;

namespace {

// The fade lasts 0.02 s, or a fifth of the signal if that is less: 0.012 s for a 0.06 s click, so
// that very short sounds keep their body. Normalising comes last, so the peak holds whatever gain
// the earlier steps added. In a recipe that does not distort, only the ratios between its layer
// gains therefore matter; with Distort their absolute level also changes the tone.
Signal Finish(Signal s, float peak = 0.9f) {
    FadeOut(s, std::min(0.02f, s.duration() * 0.2f));
    Normalize(s, peak);
    return s;
}

// A struck, decaying sine: the body of knocks and bells.
Signal Ping(float hz, float seconds, float halfLife, float endHz = -1.0f) {
    // The pitch glides from hz to endHz over the whole length; callers that want a steady pitch
    // leave endHz at -1.
    Signal s = Tone({.wave = Waveform::Sine, .startHz = hz, .endHz = endHz, .seconds = seconds});
    ApplyExpDecay(s, halfLife);
    // The one-millisecond ramp rounds off the onset, so that a layer entering in the middle of a
    // mix does not add a tick of its own.
    FadeIn(s, 0.001f);
    return s;
}

// A short noise burst through a band: the click of metal parts, the crack of a hit.
Signal Click(float seconds, uint32_t seed, float centreHz, float q, float halfLife) {
    // The seed picks the noise, so layers of one recipe use different seeds to avoid sounding like
    // copies of each other.
    Signal s = WhiteNoise(seconds, seed);
    BandPass(s, centreHz, q);
    ApplyExpDecay(s, halfLife);
    return s;
}

// Bell: fundamental with two inharmonic partials, bright and quickly fading.
Signal Bell(float hz, float seconds, float halfLife) {
    // Each higher partial fades faster, at half and a quarter of the fundamental's half-life,
    // which leaves a bright strike and a purer ring. The top partial is 5.4 times hz: the highest
    // bell used here, G7 at about 3136 Hz, already puts it near 16.9 kHz, so check higher notes
    // against the sample rate.
    Mixdown m(seconds);
    m.Add(Ping(hz, seconds, halfLife), 1.0f);
    m.Add(Ping(hz * 2.76f, seconds, halfLife * 0.5f), 0.3f);
    m.Add(Ping(hz * 5.4f, seconds, halfLife * 0.25f), 0.12f);
    return m.Take();
}

// Air rushing past: pink noise whose low-pass cutoff moves from fromHz to toHz, with the rumble
// below 120 Hz removed. The release takes all the time left after the attack and the 0.05 s decay,
// so the envelope ends exactly with the signal: 0.22 s with an attack of 0.08 s leaves 0.09 s.
// Seconds must therefore be greater than attack + 0.05.
Signal Whoosh(float seconds, uint32_t seed, float fromHz, float toHz, float attack) {
    Signal s = PinkNoise(seconds, seed);
    LowPassSweep(s, fromHz, toHz);
    HighPass(s, 120.0f);
    ApplyEnvelope(s, Adsr{.attack = attack, .decay = 0.05f, .sustain = 0.7f, .release = seconds - attack - 0.05f},
                  attack + 0.05f);
    return s;
}

}  // namespace

Signal HurtVoice(bool male, int variant) {
    // All variants but HIT2 come from the preset; the rest of this function is for HIT2 alone.
    if (variant != SoundResource::HIT2) return presets::HurtGrunt(male, variant);
    // HIT2 is the cry of a rider thrown off (out of blood, or into a truck): longer and
    // falling, where the others are short grunts.
    const float base = male ? 210.0f : 420.0f;
    // The pitch falls by more than an octave, from 262.5 to 115.5 Hz for a man and from 525 to 231
    // Hz for a woman, while the vowel closes from A to O. The larger formantSize for the woman
    // changes the voice's colour apart from its pitch.
    Signal s = Vocalise({.startHz = base * 1.25f,
                         .endHz = base * 0.55f,
                         .from = Vowel::A,
                         .to = Vowel::O,
                         .seconds = 0.75f,
                         .formantSize = male ? 1.0f : 1.18f,
                         .breath = 0.3f,
                         .jitterCents = 45.0f,
                         .env = {.attack = 0.02f, .decay = 0.15f, .sustain = 0.75f, .release = 0.3f},
                         .seed = male ? 301u : 302u});
    Distort(s, 2.2f);
    return Finish(s);
}

Signal KickImpact() {
    Mixdown m(0.3f);
    // The fast drop from 170 to 55 Hz gives the thump its weight; the click on top marks the
    // moment of contact.
    m.Add(Ping(170.0f, 0.3f, 0.05f, 55.0f), 1.0f);
    m.Add(Click(0.06f, 31, 1400.0f, 1.2f, 0.01f), 0.7f);
    Signal s = m.Take();
    // Distorting the finished mix, not the separate layers, lets thump and click colour each other
    // and fuse into one blow.
    Distort(s, 2.5f);
    return Finish(s);
}

Signal ShortImpact() {
    Mixdown m(0.35f);
    m.Add(Ping(140.0f, 0.3f, 0.05f, 50.0f), 0.9f);
    m.Add(Ping(620.0f, 0.2f, 0.025f, 380.0f), 0.6f);  // the club's wooden "tok"
    // High-passed rather than band-passed noise, so the crack stays above the two pitched layers
    // and does not blur them.
    Signal crack = WhiteNoise(0.05f, 41);
    HighPass(crack, 1800.0f);
    ApplyExpDecay(crack, 0.008f);
    m.Add(crack, 0.6f);
    Signal s = m.Take();
    Distort(s, 2.0f);
    return Finish(s);
}

Signal LongImpact() {
    // A metal pole: a heavy thump and a clang of inharmonic partials ringing on.
    Mixdown m(0.7f);
    // The thump glides down but the three clang partials hold their pitch, as ringing metal does.
    // They stand at about 1 : 2.76 : 5.4, the same ratios as in Bell, and the higher ones are
    // quieter and die sooner.
    m.Add(Ping(110.0f, 0.4f, 0.07f, 40.0f), 1.0f);
    m.Add(Ping(430.0f, 0.7f, 0.12f), 0.35f);
    m.Add(Ping(1187.0f, 0.7f, 0.08f), 0.25f);
    m.Add(Ping(2315.0f, 0.5f, 0.05f), 0.15f);
    m.Add(Click(0.05f, 43, 3000.0f, 0.8f, 0.008f), 0.5f);
    Signal s = m.Take();
    Distort(s, 1.6f);
    return Finish(s);
}

Signal BoostStart() {
    constexpr float kSeconds = 0.9f;
    Mixdown m(kSeconds);
    // The engine note climbs from 70 to 210 Hz while its filter opens, so it grows brighter as
    // well as higher.
    Signal rev = Tone({.wave = Waveform::Saw, .startHz = 70.0f, .endHz = 210.0f, .seconds = kSeconds});
    LowPassSweep(rev, 400.0f, 2500.0f);
    m.Add(rev, 0.7f);
    m.Add(Whoosh(kSeconds, 51, 500.0f, 6000.0f, 0.08f), 0.8f);
    Signal pop = Click(0.08f, 53, 600.0f, 0.7f, 0.015f);  // the nitro catching
    m.Add(pop, 0.9f);
    Signal s = m.Take();
    Distort(s, 2.2f);
    // The hold of 0.45 s and the release of 0.45 s add up to kSeconds; change them together.
    // SoundManager brings the loop in during the last part of the start clip, so this long release
    // is what the two sounds cross over.
    ApplyEnvelope(s, Adsr{.attack = 0.005f, .decay = 0.2f, .sustain = 0.8f, .release = 0.45f}, 0.45f);
    return Finish(s, 0.85f);
}

Signal BoostLoop() {
    // Whole cycles of every tone in 1.2 s so the loop closes; the crossfade hides the noise.
    constexpr float kSeconds = 1.25f;
    // The 1.2 s is kSeconds less the 0.05 s crossfade. It holds 114 cycles at 95 Hz, 228 at 190 Hz
    // and 48 of the 40 Hz flutter below; a new frequency or length must keep these counts whole,
    // or the tones jump at the seam.
    Mixdown m(kSeconds);
    m.Add(Tone({.wave = Waveform::Saw, .startHz = 95.0f, .seconds = kSeconds}), 0.5f);
    m.Add(Tone({.wave = Waveform::Square, .startHz = 190.0f, .seconds = kSeconds, .duty = 0.25f}), 0.2f);
    Signal roar = PinkNoise(kSeconds, 61);
    BandPass(roar, 900.0f, 0.6f);
    m.Add(roar, 0.9f);
    Signal hiss = WhiteNoise(kSeconds, 63);
    HighPass(hiss, 4000.0f);
    m.Add(hiss, 0.15f);
    Signal s = m.Take();
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.sampleRate);
        // The gain swings between 0.6 and 1.0 forty times a second, which roughens the steady roar
        // into a flutter.
        s.samples[i] *= 0.8f + 0.2f * std::sin(twoPi * 40.0f * t);
    }
    LowPass(s, 3500.0f);
    Distort(s, 1.8f);
    // The seam is made after the filters and the distortion, since a filter run later would start
    // from rest and spoil the join. Normalize only scales the samples, so it may follow.
    MakeSeamlessLoop(s, 0.05f);
    Normalize(s, 0.7f);
    return s;
}

Signal BoxCollide() {
    Mixdown m(0.45f);
    m.Add(Ping(210.0f, 0.3f, 0.04f, 150.0f), 0.8f);
    m.Add(Click(0.12f, 71, 900.0f, 1.5f, 0.025f), 0.8f);
    // The last argument of Add is the start time in seconds: the two later clicks come at 0.07 and
    // 0.15 s, each weaker than the one before.
    m.Add(Click(0.08f, 73, 1600.0f, 2.0f, 0.015f), 0.5f, 0.07f);  // the rattle as it flies off
    m.Add(Click(0.06f, 75, 1300.0f, 2.0f, 0.012f), 0.35f, 0.15f);
    Signal s = m.Take();
    return Finish(s);
}

Signal RockCollide() {
    Mixdown m(0.6f);
    m.Add(Ping(75.0f, 0.45f, 0.08f, 40.0f), 1.0f);
    // Low-passed noise in place of a ringing tone keeps the block dull and heavy; only the brief
    // click below has any brightness.
    Signal grit = PinkNoise(0.5f, 81);
    LowPass(grit, 900.0f);
    ApplyExpDecay(grit, 0.06f);
    m.Add(grit, 0.8f);
    m.Add(Click(0.05f, 83, 2200.0f, 1.0f, 0.008f), 0.4f);
    Signal s = m.Take();
    Distort(s, 2.5f);
    return Finish(s);
}

Signal Swing(int index) {
    switch (index) {
        case 0: return Finish(Whoosh(0.22f, 91, 600.0f, 5000.0f, 0.08f));
        case 2: {
            // A long pole: slower, lower, with a second swell as it comes round.
            Mixdown m(0.55f);
            // The first swell peaks at 0.22 s and the second at 0.25 + 0.1 = 0.35 s; both end at
            // 0.5 s.
            m.Add(Whoosh(0.5f, 95, 200.0f, 2200.0f, 0.22f), 1.0f);
            m.Add(Whoosh(0.25f, 97, 300.0f, 1500.0f, 0.1f), 0.4f, 0.25f);
            return Finish(m.Take());
        }
        // Index 1 and any index without a case of its own get the short club's swing.
        default: return Finish(Whoosh(0.34f, 93, 300.0f, 3500.0f, 0.14f));
    }
}

Signal Reload(Gun gun) {
    Mixdown m(0.2f);
    // One mechanical tick at a given time: narrow noise plus a faint ping at 1.7 times its centre,
    // which gives it a metallic edge. Both lambdas write into m, so they must run before m.Take().
    auto click = [&](float at, uint32_t seed, float hz, float gain) {
        m.Add(Click(0.04f, seed, hz, 3.0f, 0.006f), gain, at);
        m.Add(Ping(hz * 1.7f, 0.05f, 0.01f), gain * 0.3f, at);
    };
    // A part sliding along metal: the filter sweep gives the direction, rising one way and falling
    // on the way back. The hold is seconds less the 0.03 s release, so a slide must be longer than
    // that; the shortest used is 0.09 s.
    auto slide = [&](float at, float seconds, uint32_t seed, float from, float to, float gain) {
        Signal s = WhiteNoise(seconds, seed);
        LowPassSweep(s, from, to);
        HighPass(s, 700.0f);
        ApplyEnvelope(s, Adsr{.attack = 0.01f, .decay = 0.02f, .sustain = 0.6f, .release = 0.03f}, seconds - 0.03f);
        m.Add(s, gain, at);
    };
    // Where a click follows a slide, it is timed to land as the slide ends, as with the shotgun's
    // 0.2 + 0.1 = 0.3 s; move the two together. There is no default, so a new Gun needs a case
    // here or its mix stays empty.
    switch (gun) {
        case Gun::Revolver:
            for (int i = 0; i < 6; ++i) click(0.04f * i, 100 + i, 3200.0f, 0.5f);  // the cylinder turning
            click(0.34f, 110, 1800.0f, 1.0f);
            break;
        case Gun::Shotgun:
            slide(0.0f, 0.12f, 120, 1500.0f, 4000.0f, 0.9f);
            click(0.12f, 121, 1200.0f, 1.0f);
            slide(0.2f, 0.1f, 122, 4000.0f, 1500.0f, 0.9f);
            click(0.3f, 123, 1500.0f, 1.0f);
            break;
        case Gun::Rifle:
            click(0.0f, 130, 1400.0f, 0.8f);
            click(0.22f, 131, 1000.0f, 1.0f);
            slide(0.34f, 0.09f, 132, 2000.0f, 5000.0f, 0.7f);
            click(0.43f, 133, 2400.0f, 0.9f);
            break;
        case Gun::Sniper:
            click(0.0f, 140, 1600.0f, 0.8f);
            slide(0.05f, 0.16f, 141, 1500.0f, 4500.0f, 0.7f);
            slide(0.35f, 0.14f, 142, 4500.0f, 1500.0f, 0.7f);
            click(0.49f, 143, 1200.0f, 1.0f);
            break;
        case Gun::Gatling: {
            Signal whine = Tone({.wave = Waveform::Triangle, .startHz = 300.0f, .endHz = 900.0f, .seconds = 0.6f});
            ApplyEnvelope(whine, Adsr{.attack = 0.2f, .decay = 0.1f, .sustain = 0.6f, .release = 0.2f}, 0.4f);
            m.Add(whine, 0.3f);
            // The ticks are evenly spaced, but their pitch climbs from 2600 to 3500 Hz along with
            // the whine, so the barrels seem to spin up.
            for (int i = 0; i < 10; ++i) click(0.05f * i, 150 + i, 2600.0f + 100.0f * i, 0.45f);
            break;
        }
    }
    return Finish(m.Take(), 0.8f);
}

Signal FinishFanfare() {
    // A bright brass-like arpeggio up to a held major chord.
    auto brass = [](int midi, float seconds) {
        // The square is tuned 0.3% above the saw; at C5 the two drift against each other about 1.6
        // times a second, which thickens the held chord. The note must be longer than its 0.15 s
        // release: the short ones, at 0.16 s, leave 0.01 s of hold.
        Mixdown m(seconds);
        m.Add(Tone({.wave = Waveform::Saw, .startHz = MidiToHz(float(midi)), .seconds = seconds}), 0.6f);
        m.Add(Tone({.wave = Waveform::Square, .startHz = MidiToHz(float(midi)) * 1.003f, .seconds = seconds}), 0.3f);
        Signal s = m.Take();
        LowPass(s, 2800.0f);
        ApplyEnvelope(s, Adsr{.attack = 0.02f, .decay = 0.1f, .sustain = 0.75f, .release = 0.15f}, seconds - 0.15f);
        return s;
    };
    Mixdown m(1.8f);
    const int notes[] = {72, 76, 79};  // C5 E5 G5
    // Notes start every 0.13 s and last 0.16 s, so they overlap slightly. The third ends at 0.26 +
    // 0.16 = 0.42 s, just where the chord enters.
    for (int i = 0; i < 3; ++i) m.Add(brass(notes[i], 0.16f), 0.8f, 0.13f * i);
    for (int midi : {72, 76, 79, 84}) m.Add(brass(midi, 1.2f), 0.5f, 0.42f);
    Signal s = m.Take();
    // The chord ends at 1.62 s, which leaves the echoes 0.18 s inside the 1.8 s mix; the echo is
    // told not to lengthen it.
    Echo(s, {.delaySeconds = 0.12f, .feedback = 0.25f, .wet = 0.2f, .extendTail = false});
    return Finish(s, 0.85f);
}

Signal StartCue() {
    // Two short beeps and a higher held one, like a starting light going green.
    auto beep = [](int midi, float seconds) {
        Mixdown m(seconds);
        m.Add(Tone({.wave = Waveform::Square, .startHz = MidiToHz(float(midi)), .seconds = seconds, .duty = 0.4f}), 0.5f);
        // A quiet sine an octave up adds clarity that the low-pass would otherwise take from the
        // square.
        m.Add(Tone({.wave = Waveform::Sine, .startHz = MidiToHz(float(midi + 12)), .seconds = seconds}), 0.3f);
        Signal s = m.Take();
        LowPass(s, 3500.0f);
        ApplyEnvelope(s, Adsr{.attack = 0.005f, .decay = 0.05f, .sustain = 0.8f, .release = 0.08f}, seconds - 0.08f);
        return s;
    };
    Mixdown m(1.0f);
    // The three beeps start 0.22 s apart, so the change is carried by pitch and length and not by
    // rhythm.
    m.Add(beep(69, 0.12f), 0.7f, 0.0f);   // A4
    m.Add(beep(69, 0.12f), 0.7f, 0.22f);
    m.Add(beep(81, 0.45f), 0.8f, 0.44f);  // A5
    return Finish(m.Take(), 0.8f);
}

Signal LoseSting() {
    // A falling minor line on a dull saw, ending low.
    auto note = [](int midi, float seconds) {
        Mixdown m(seconds);
        // Each note sags by 0.6 of a semitone as it sounds, which makes the line droop between its
        // semitone steps.
        m.Add(Tone({.wave = Waveform::Saw, .startHz = MidiToHz(float(midi)), .endHz = MidiToHz(float(midi) - 0.6f),
                    .seconds = seconds}), 0.6f);
        Signal s = m.Take();
        LowPass(s, 1400.0f);
        ApplyEnvelope(s, Adsr{.attack = 0.02f, .decay = 0.1f, .sustain = 0.7f, .release = 0.2f}, seconds - 0.2f);
        return s;
    };
    Mixdown m(1.6f);
    const int notes[] = {64, 63, 62};  // E4 Eb4 D4
    for (int i = 0; i < 3; ++i) m.Add(note(notes[i], 0.3f), 0.7f, 0.28f * i);
    // The low note starts at 3 x 0.28 = 0.84 s, keeping the pace of the three before it.
    m.Add(note(50, 0.8f), 0.6f, 0.84f);  // D3
    Signal s = m.Take();
    Echo(s, {.delaySeconds = 0.15f, .feedback = 0.2f, .wet = 0.15f, .extendTail = false});
    return Finish(s, 0.8f);
}

Signal UpgradeSparkle() {
    Mixdown m(1.1f);
    const int notes[] = {76, 79, 83, 88, 91};  // E5 G5 B5 E6 G6
    // Bells enter every 0.07 s but ring for 0.6 s, so the run piles up into a chord.
    for (int i = 0; i < 5; ++i) m.Add(Bell(MidiToHz(float(notes[i])), 0.6f, 0.15f), 0.6f, 0.07f * i);
    Signal shimmer = WhiteNoise(0.9f, 161);
    HighPass(shimmer, 6000.0f);
    // The slow attack makes the hiss swell in behind the bells instead of marking a beat.
    ApplyEnvelope(shimmer, Adsr{.attack = 0.3f, .decay = 0.1f, .sustain = 0.5f, .release = 0.4f}, 0.45f);
    m.Add(shimmer, 0.12f, 0.05f);
    Signal s = m.Take();
    Echo(s, {.delaySeconds = 0.08f, .feedback = 0.3f, .wet = 0.25f, .extendTail = false});
    return Finish(s, 0.85f);
}

Signal DiamondChime() {
    Mixdown m(0.6f);
    // The first bell is cut short so that the second, a fifth higher, rings on alone.
    m.Add(Bell(MidiToHz(88.0f), 0.25f, 0.05f), 0.7f);          // E6
    m.Add(Bell(MidiToHz(95.0f), 0.5f, 0.12f), 0.8f, 0.06f);    // B6
    Signal s = m.Take();
    Echo(s, {.delaySeconds = 0.07f, .feedback = 0.3f, .wet = 0.2f, .extendTail = false});
    return Finish(s, 0.8f);
}

Signal CrashBang() {
    constexpr float kSeconds = 1.6f;
    Mixdown m(kSeconds);
    Signal blast = WhiteNoise(kSeconds, 171);
    // Closing the filter from 5000 to 150 Hz turns the bright burst into a distant rumble as it
    // fades.
    LowPassSweep(blast, 5000.0f, 150.0f);
    ApplyExpDecay(blast, 0.25f);
    m.Add(blast, 1.0f);
    m.Add(Ping(90.0f, 1.0f, 0.2f, 28.0f), 1.0f);
    // Seven clicks from 0.25 to 1.03 s, each 350 Hz higher and with its own seed, so they sound
    // like separate pieces.
    for (int i = 0; i < 7; ++i)  // debris landing
        m.Add(Click(0.05f, 180 + i, 1200.0f + 350.0f * i, 1.5f, 0.01f), 0.25f, 0.25f + 0.13f * i);
    Signal s = m.Take();
    Distort(s, 3.0f);
    return Finish(s, 0.95f);
}

Signal BoxBurst() {
    constexpr float kSeconds = 1.4f;
    Mixdown m(kSeconds);
    // The chest splits: a dull wooden thump under a short crack.
    Signal crack = WhiteNoise(0.25f, 211);
    BandPass(crack, 1800.0f, 0.8f);
    ApplyExpDecay(crack, 0.04f);
    m.Add(crack, 0.9f);
    m.Add(Ping(140.0f, 0.4f, 0.07f, 70.0f), 1.0f);
    for (int i = 0; i < 5; ++i)  // splinters
        m.Add(Click(0.04f, 220 + i, 2200.0f + 500.0f * i, 2.0f, 0.008f), 0.3f, 0.03f + 0.045f * i);
    // The diamonds pour out: a rising run of bright bells.
    const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f, 100.0f, 103.0f};  // C6 E6 G6 C7 E7 G7
    // The bells start at 0.1 s, while splinters are still falling (the last at 0.21 s), so the
    // break and the pouring out run together.
    for (int i = 0; i < 6; ++i)
        m.Add(Bell(MidiToHz(notes[i]), 0.5f, 0.09f), 0.45f, 0.1f + 0.07f * i);
    Signal s = m.Take();
    Echo(s, {.delaySeconds = 0.09f, .feedback = 0.35f, .wet = 0.25f, .extendTail = false});
    return Finish(s, 0.9f);
}

Signal UiClick() {
    Mixdown m(0.06f);
    m.Add(Ping(1750.0f, 0.05f, 0.008f), 0.8f);
    m.Add(Click(0.02f, 191, 4000.0f, 1.0f, 0.003f), 0.5f);
    return Finish(m.Take(), 0.7f);
}

Signal Pickup() {
    // The rising sweep alone carries the sound, so there is no mix; the 0.12 s hold and 0.06 s
    // release fill the 0.18 s.
    Signal s = Tone({.wave = Waveform::Square, .startHz = 620.0f, .endHz = 1480.0f, .seconds = 0.18f, .duty = 0.3f});
    LowPass(s, 4000.0f);
    ApplyEnvelope(s, Adsr{.attack = 0.005f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f}, 0.12f);
    return Finish(s, 0.75f);
}

Signal RotorLoop() {
    // Blade passes at 12 a second thump through a low turbine whine; 1.25 s holds whole
    // cycles of both, so the loop closes.
    constexpr float kSeconds = 1.25f;
    constexpr int kPasses = 15;
    Mixdown m(kSeconds);
    // Passes start every 1.25 / 15 = 0.083 s, and both layers are shorter than that, so beats stay
    // apart. The last one starts at 1.167 s and ends before kSeconds, so no thump is cut off by
    // the end of the loop. A seed for each pass keeps the beats from sounding identical.
    for (int i = 0; i < kPasses; ++i) {
        Signal chop = PinkNoise(0.07f, 201 + uint32_t(i));
        LowPass(chop, 700.0f);
        ApplyExpDecay(chop, 0.018f);
        m.Add(chop, 1.0f, kSeconds * float(i) / float(kPasses));
        m.Add(Ping(62.0f, 0.08f, 0.02f, 48.0f), 0.7f, kSeconds * float(i) / float(kPasses));
    }
    m.Add(Tone({.wave = Waveform::Triangle, .startHz = 880.0f, .seconds = kSeconds}), 0.05f);
    Signal hiss = PinkNoise(kSeconds, 231);
    BandPass(hiss, 2400.0f, 0.8f);
    m.Add(hiss, 0.12f);
    Signal s = m.Take();
    Distort(s, 1.4f);
    MakeSeamlessLoop(s, 0.04f);
    Normalize(s, 0.6f);
    return s;
}

Signal CannonBurst() {
    constexpr int kRounds = 11;
    constexpr float kGap = 0.04f;
    // The last round starts at 0.4 s; the extra 0.35 s leaves room for it and the noise tail to
    // die away.
    Mixdown m(kGap * kRounds + 0.35f);
    for (int i = 0; i < kRounds; ++i) {
        const float at = kGap * float(i);
        // Each round starts 4 Hz lower, from 150 down to 110 Hz, and falls to 70 Hz. Past twenty
        // steps the start would sink below that end pitch and the glide would turn upwards.
        m.Add(Ping(150.0f - 4.0f * float(i), 0.12f, 0.02f, 70.0f), 0.9f, at);
        m.Add(Click(0.05f, 241 + uint32_t(i), 2600.0f, 0.9f, 0.007f), 0.8f, at);
    }
    Signal tail = PinkNoise(0.45f, 261);
    LowPass(tail, 1200.0f);
    ApplyExpDecay(tail, 0.12f);
    m.Add(tail, 0.35f, 0.05f);
    Signal s = m.Take();
    Distort(s, 2.8f);
    return Finish(s, 0.9f);
}

Signal RocketBlast() {
    // A deep blast with the clang of torn plating ringing through it.
    constexpr float kSeconds = 1.3f;
    Mixdown m(kSeconds);
    Signal blast = WhiteNoise(kSeconds, 271);
    LowPassSweep(blast, 7000.0f, 200.0f);
    ApplyExpDecay(blast, 0.18f);
    m.Add(blast, 1.0f);
    m.Add(Ping(70.0f, 0.9f, 0.18f, 30.0f), 1.0f);
    // The plating comes in 0.02 s late so that the blast's onset is heard first; its steady,
    // unevenly spaced partials stand out against the falling boom.
    m.Add(Ping(523.0f, 0.9f, 0.15f), 0.25f, 0.02f);
    m.Add(Ping(1371.0f, 0.7f, 0.09f), 0.18f, 0.02f);
    m.Add(Ping(2907.0f, 0.5f, 0.05f), 0.1f, 0.02f);
    Signal s = m.Take();
    Distort(s, 3.2f);
    return Finish(s, 0.95f);
}

}  // namespace kr::sfx
