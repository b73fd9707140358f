/*
 * Builds the two songs as data and turns each into a stereo clip. A list of chords, one per bar,
 * drives the pad, arpeggio and bass, so those three parts follow any change of harmony by
 * themselves. Lead and drums are written as text steps and have to be kept in line with that list
 * by hand. Drum patterns, and the race lead, are placed through order lists, where an entry is an
 * index into the track's patterns and -1 leaves the bar empty. The finished song then goes through
 * Render, which sets the level.
 */
#include "game/camera_fx/music_tracks.h"

#include <string_view>
#include <vector>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/instruments.h"
#include "engine/core/log.h"

namespace kr::music {

using namespace synth;

namespace {

// ArpBar reads tones[0] to tones[2], so a voicing needs at least three notes. They are listed from
// low to high, which is what makes the arpeggio rise before it falls.
struct Chord {
    int root;                // MIDI note of the root, bass octave
    std::vector<int> tones;  // MIDI notes of the voicing, middle octave
};

// One token is a sixteenth, 0.25 of a beat, so a full 4/4 bar takes 16 tokens. A string that fails
// to parse is logged and whatever pattern the parser holds is still returned, so a typing slip
// shows up in the log and does not stop the song from being built.
Pattern Steps(std::string_view steps, float velocity = 1.0f) {
    PatternParse p = ParseSteps(steps, 0.25f, velocity);
    if (!p.ok()) Log::Error("music: bad step pattern: {}", p.error);
    return p.pattern;
}

// One bar of the chord held by every voice.
Pattern PadBar(const Chord& c, float velocity) {
    // The notes stop 0.1 beat short of the bar line, so a pitch shared with the next chord is
    // struck again. At 100 bpm that gap is 60 ms, and the pad's release carries over it.
    Pattern p{.lengthBeats = 4.0f};
    for (int n : c.tones) p.notes.push_back({.midi = n, .beat = 0.0f, .beats = 3.9f, .velocity = velocity});
    return p;
}

// Sixteenth notes running up and down the chord an octave above the pad.
Pattern ArpBar(const Chord& c, float velocity, int stepsPerNote = 1) {
    // stepsPerNote is the distance between notes in sixteenths: 1 gives 16 notes a bar, 2 gives 8
    // notes twice as long. It must be above zero, or the loop would not advance. F with {65, 69,
    // 72} plays 77, 81, 84, 81 and starts over.
    Pattern p{.lengthBeats = 4.0f};
    std::vector<int> seq = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[1] + 12};
    int k = 0;
    // step is the place in the bar and k counts the notes played. They are kept apart so that the
    // chord figure runs through in order at either speed; indexing seq by step would skip notes
    // when stepsPerNote is 2.
    for (int step = 0; step < 16; step += stepsPerNote, ++k) {
        // The note on each beat is played at full velocity and those between at three quarters:
        // with velocity 0.7 that is 0.7 against 0.525.
        float accent = (step % 4 == 0) ? 1.0f : 0.75f;
        p.notes.push_back({.midi = seq[k % seq.size()],
                           .beat = 0.25f * step,
                           .beats = 0.2f * stepsPerNote,
                           .velocity = velocity * accent});
    }
    return p;
}

// A bass bar from a rhythm of offsets: 'r' root, 'o' octave, 'f' fifth, '.' rest.
Pattern BassBar(const Chord& c, std::string_view rhythm, float velocity) {
    // Each character is one sixteenth. Characters after the sixteenth are ignored, and a shorter
    // rhythm leaves the rest of the bar empty. With root 41, "r..r..o." gives 41 at beat 0, 41 at
    // 0.75 and 53 at 1.5.
    Pattern p{.lengthBeats = 4.0f};
    for (size_t i = 0; i < rhythm.size() && i < 16; ++i) {
        // -1 marks a rest. Any character other than r, o and f ends up here too, not just the dot.
        int n = -1;
        if (rhythm[i] == 'r') n = c.root;
        else if (rhythm[i] == 'o') n = c.root + 12;
        else if (rhythm[i] == 'f') n = c.root + 7;
        // 0.22 of a 0.25 beat step leaves a small gap, so repeated notes on neighbouring steps
        // stay separate.
        if (n >= 0) p.notes.push_back({.midi = n, .beat = 0.25f * i, .beats = 0.22f, .velocity = velocity});
    }
    return p;
}

Track Make(std::string name, Instrument inst, float gain, float pan) {
    return Track{.name = std::move(name), .instrument = std::move(inst), .gain = gain, .pan = pan};
}

// The gain comes from the louder side, which lands at 0.85; a peak of 1.7 halves both sides. A
// silent song skips the scaling, since it would divide by zero.
AudioClipPtr Render(const std::string& clipName, const Song& song) {
    StereoSignal st = RenderSongStereo(song, true);
    // One gain for both sides keeps the stereo picture.
    float peak = std::max(Peak(st.left), Peak(st.right));
    if (peak > 0.0f) {
        Scale(st.left, 0.85f / peak);
        Scale(st.right, 0.85f / peak);
    }
    return AudioClip::FromStereo(clipName, st.left, st.right);
}

}  // namespace

Song MenuSong() {
    // F major: I iii IV V twice, then vi IV I V.
    const Chord F{41, {65, 69, 72}}, Am{45, {64, 69, 72}}, Bb{46, {65, 70, 74}}, C{48, {64, 67, 72}},
        Dm{50, {65, 69, 74}};
    // The bar count here sets the length of the whole tune: the melody needs one line per entry,
    // and the drum orders are sized from it.
    const std::vector<Chord> bars = {F, Am, Bb, C, F, Am, Bb, C, Dm, Bb, F, C};

    Track pad = Make("pad",
                     SynthVoice({.wave = Waveform::Triangle,
                                 .env = {.attack = 0.35f, .decay = 0.4f, .sustain = 0.7f, .release = 0.6f},
                                 .cutoffHz = 1800.0f,
                                 .detuneCents = 7.0f,
                                 .gain = 0.5f}),
                     0.32f, -0.25f);
    Track arp = Make("arp",
                     SynthVoice({.wave = Waveform::Square,
                                 .env = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.0f, .release = 0.08f},
                                 .cutoffHz = 2600.0f,
                                 .gain = 0.4f}),
                     0.3f, 0.45f);
    Track bass = Make("bass",
                      SynthVoice({.wave = Waveform::Saw,
                                  .env = {.attack = 0.005f, .decay = 0.18f, .sustain = 0.4f, .release = 0.08f},
                                  .cutoffHz = 700.0f,
                                  .gain = 0.8f}),
                      0.42f, 0.0f);
    // Each track gets one pattern per bar, pushed in playing order, so these tracks need no order
    // list.
    for (size_t i = 0; i < bars.size(); ++i) {
        pad.patterns.push_back(PadBar(bars[i], 0.8f));
        // Two steps per note makes eighths, which keeps the menu tune relaxed; the race tune uses
        // one step for running sixteenths.
        arp.patterns.push_back(ArpBar(bars[i], 0.7f, 2));
        bass.patterns.push_back(BassBar(bars[i], "r..r..o.r.f.o...", 0.9f));
    }

    Track lead = Make("lead",
                      SynthVoice({.wave = Waveform::Triangle,
                                  .env = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.55f, .release = 0.2f},
                                  .cutoffHz = 3500.0f,
                                  .vibratoHz = 5.0f,
                                  .vibratoCents = 14.0f,
                                  .gain = 0.6f}),
                      0.42f, 0.1f);
    // Twelve lines for the twelve chords, each 16 tokens long. Adding or dropping a bar means
    // changing both lists, or the melody drifts away from the harmony.
    const char* melody[] = {
        // A
        "A4 - - - C5 - A4 - G4 - F4 - G4 - - -",
        "E4 - - - A4 - C5 - E5 - - - D5 - C5 -",
        "D5 - - - F5 - D5 - C5 - Bb4 - A4 - - -",
        "G4 - - - C5 - E5 - G5 - - - - - . .",
        // A'
        "A4 - - - C5 - A4 - G4 - F4 - A4 - C5 -",
        "E5 - - - D5 - C5 - A4 - - - C5 - E5 -",
        "F5 - - - D5 - Bb4 - D5 - C5 - Bb4 - A4 -",
        "G4 - - - - - A4 - Bb4 - - - G4 - - -",
        // B
        "F5 - - - E5 - D5 - A4 - - - D5 - F5 -",
        "F5 - - - D5 - Bb4 - F4 - - - Bb4 - D5 -",
        "C5 - - - A4 - C5 - F5 - - - E5 - C5 -",
        "E5 - - - D5 - C5 - G4 - - - . . . .",
    };
    for (const char* bar : melody) lead.patterns.push_back(Steps(bar, 0.85f));

    Track kick = Make("kick", KickDrum(0.8f), 0.45f, 0.0f);
    Track snare = Make("snare", SnareDrum(0.5f), 0.7f, 0.05f);
    Track hat = Make("hat", HiHat(0.25f), 0.6f, 0.35f);
    kick.patterns.push_back(Steps("C2 . . . . . . C2 C2 . . . . . . ."));
    snare.patterns.push_back(Steps(". . . . C3 . . . . . . . C3 . . .", 0.9f));
    hat.patterns.push_back(Steps("C5 . C5 . C5 . C5 . C5 . C5 . C5 . C5 C5", 0.8f));
    // Every bar starts out pointing at pattern 0, the only drum pattern each of these tracks has.
    for (Track* t : {&kick, &snare, &hat}) t->order.assign(bars.size(), 0);
    // The drums sit out the first bar: the loop breathes before it grooves again.
    kick.order[0] = -1;
    // The hat's order stays at 0, so it keeps time through the first bar while kick and snare are
    // silent.
    snare.order[0] = -1;

    return Song{.bpm = 100.0f, .tracks = {pad, arp, bass, lead, kick, snare, hat}};
}

Song RaceSong() {
    // A minor: i VI III VII twice, then VI VII i i, iv VI VII V.
    const Chord Am{45, {69, 72, 76}}, F{41, {69, 72, 77}}, C{48, {67, 72, 76}}, G{43, {67, 71, 74}},
        Dm{50, {69, 74, 77}}, E{40, {68, 71, 76}};
    // Sixteen bars in groups of four. The lead's order list and the fill positions below are
    // written out for exactly this length.
    const std::vector<Chord> bars = {Am, F, C, G, Am, F, C, G, F, G, Am, Am, Dm, F, G, E};

    Track pad = Make("pad",
                     SynthVoice({.wave = Waveform::Saw,
                                 .env = {.attack = 0.08f, .decay = 0.3f, .sustain = 0.6f, .release = 0.3f},
                                 .cutoffHz = 1400.0f,
                                 .detuneCents = 10.0f,
                                 .gain = 0.45f}),
                     0.32f, -0.35f);
    Track arp = Make("arp",
                     SynthVoice({.wave = Waveform::Square,
                                 .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.0f, .release = 0.05f},
                                 .cutoffHz = 3200.0f,
                                 .gain = 0.4f}),
                     0.25f, 0.4f);
    Track bass = Make("bass",
                      SynthVoice({.wave = Waveform::Saw,
                                  .env = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.5f, .release = 0.04f},
                                  .cutoffHz = 900.0f,
                                  .detuneCents = 6.0f,
                                  .gain = 0.85f}),
                      0.55f, 0.0f);
    for (size_t i = 0; i < bars.size(); ++i) {
        pad.patterns.push_back(PadBar(bars[i], 0.7f));
        arp.patterns.push_back(ArpBar(bars[i], 0.7f, 1));
        bass.patterns.push_back(BassBar(bars[i], "r.o.r.o.r.o.r.or", 0.95f));
    }

    Track lead = Make("lead",
                      SynthVoice({.wave = Waveform::Saw,
                                  .env = {.attack = 0.008f, .decay = 0.15f, .sustain = 0.6f, .release = 0.12f},
                                  .cutoffHz = 3000.0f,
                                  .detuneCents = 9.0f,
                                  .vibratoHz = 5.5f,
                                  .vibratoCents = 10.0f,
                                  .gain = 0.55f}),
                      0.65f, 0.15f);
    // Twelve bars that start over the fifth chord: line i sounds in bar index i + 4. The last one,
    // with its G#, therefore falls on the closing E major chord, whose third is G#.
    const char* riff[] = {
        "A4 . C5 . E5 . A5 . G5 - E5 . C5 . D5 .",
        "C5 . F5 . A5 . F5 . E5 - C5 . A4 . C5 .",
        "E5 . G5 . C6 . G5 . E5 - G5 . A5 . G5 .",
        "D5 . G5 . B5 . G5 . D5 - B4 . G4 . B4 .",
        "A5 - - - - - G5 - F5 - - - E5 - - -",
        "D5 - - - - - E5 - G5 - - - B5 - - -",
        "C6 - - - - - B5 - A5 - - - E5 - - -",
        "A5 - - - G5 - E5 - - - - - . . . .",
        "F5 - - - - - E5 - D5 - - - A4 - - -",
        "A4 - - - C5 - F5 - A5 - - - G5 - F5 -",
        "G5 - - - B5 - D6 - B5 - - - G5 - - -",
        "G#5 - - - B5 - - - E5 - - - G#4 - B4 -",
    };
    for (const char* bar : riff) lead.patterns.push_back(Steps(bar, 0.85f));
    // Four bars of groove, the riff, then the tune.
    lead.order = {-1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    Track kick = Make("kick", KickDrum(1.0f), 0.35f, 0.0f);
    Track snare = Make("snare", SnareDrum(0.6f), 0.6f, 0.05f);
    Track hat = Make("hat", HiHat(0.3f), 0.6f, 0.3f);
    // Push order matters for kick and snare: the plain bar must be pattern 0 and the fill pattern
    // 1, because the order lists refer to them by number.
    kick.patterns.push_back(Steps("C2 . . . C2 . . . C2 . . . C2 . . ."));
    kick.patterns.push_back(Steps("C2 . . . C2 . . . C2 . . . C2 . C2 C2"));  // fill into the next bar
    snare.patterns.push_back(Steps(". . . . C3 . . . . . . . C3 . . .", 0.9f));
    snare.patterns.push_back(Steps(". . . . C3 . . . . . . . C3 . C3 C3", 0.9f));
    // The hat plays between the kicks, on steps 2, 6, 10 and 14, with an extra hit on step 15
    // leading into the next beat.
    hat.patterns.push_back(Steps(". . C5 . . . C5 . . . C5 . . . C5 C5", 0.8f));
    for (Track* t : {&kick, &snare, &hat}) t->order.assign(bars.size(), 0);
    // Zero-based indices of the last bar in each group of four. Bar 15 leads back to the start
    // when the tune loops. An index at or past bars.size() would write outside the order lists.
    for (int fill : {3, 7, 11, 15}) {
        kick.order[fill] = 1;
        snare.order[fill] = 1;
    }

    return Song{.bpm = 140.0f, .tracks = {pad, arp, bass, lead, kick, snare, hat}};
}

// Nothing is cached here: each call builds and renders the whole song again, so callers should
// keep the clip.
AudioClipPtr MenuTrack(const std::string& clipName) { return Render(clipName, MenuSong()); }
AudioClipPtr RaceTrack(const std::string& clipName) { return Render(clipName, RaceSong()); }

}  // namespace kr::music
