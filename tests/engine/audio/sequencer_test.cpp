/*
 * Checks the path from text to sound: note names become MIDI numbers, step strings become patterns
 * of timed notes, and patterns on tracks become a song rendered to mono or stereo. The render
 * tests use a click instrument and 1000 samples a second, so a beat lands on an exact index and
 * can be read there. The last test calls the stock instruments directly, with no song around them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/sequencer.h"

namespace kr::synth {
namespace {

TEST(SynthSequencer, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    };
    // An octave is 12 numbers and octave -1 starts at 0, so C4 is 12 * 5 = 60 and Bb2 is 36 + 11 -
    // 1 = 46. A bare number stands for itself. G#9 would be 128, one past the top of the range, so
    // it gives -1 like a malformed name.
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"c4", 60}, {"C-1", 0},
                          {"G9", 127}, {"60", 60}, {"127", 127}, {"128", -1}, {"H4", -1}, {"C", -1},
                          {"C4x", -1}, {"", -1}, {"G#9", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteNumber(c.name), c.midi);
    }
    EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
    EXPECT_FLOAT_EQ(MidiToHz(81), 880.0f);
    EXPECT_NEAR(MidiToHz(60), 261.6256f, 1e-3);
}

TEST(SynthSequencer, StepPatternsHoldAndRest) {
    // Each step lasts half a beat, "-" lengthens the note before it, "." rests and "|" takes no
    // time, so eight steps make 4 beats. E4 is the fourth step and starts at 3 * 0.5 = 1.5; G4
    // with two holds lasts 1.5.
    const PatternParse p = ParseSteps("C4 - . E4 | G4 - - .", 0.5f, 0.8f);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FLOAT_EQ(p.pattern.lengthBeats, 4.0f);
    ASSERT_EQ(p.pattern.notes.size(), 3u);
    const NoteEvent expected[] = {{60, 0.0f, 1.0f, 0.8f}, {64, 1.5f, 0.5f, 0.8f}, {67, 2.0f, 1.5f, 0.8f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.pattern.notes[i].midi, expected[i].midi);
        EXPECT_FLOAT_EQ(p.pattern.notes[i].beat, expected[i].beat);
        EXPECT_FLOAT_EQ(p.pattern.notes[i].beats, expected[i].beats);
        EXPECT_FLOAT_EQ(p.pattern.notes[i].velocity, expected[i].velocity);
    }
}

TEST(SynthSequencer, ABadStepIsNamedAndTakenAsARest) {
    // Steps are counted from 1 in the message. The bad step still takes its time: four steps at
    // the default quarter beat give a length of 1.
    const PatternParse p = ParseSteps("C4 X9 - E4");
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find("step 2"), std::string::npos) << p.error;
    EXPECT_NE(p.error.find("'X9'"), std::string::npos) << p.error;
    ASSERT_EQ(p.pattern.notes.size(), 2u);
    EXPECT_FLOAT_EQ(p.pattern.notes[0].beats, 0.25f) << "the hold after a bad step holds nothing";
    EXPECT_FLOAT_EQ(p.pattern.lengthBeats, 1.0f);
}

// A click instrument: one sample at full velocity, so onsets are exact.
Instrument Click(float tail = 0.0f) {
    return [tail](const NoteContext& n) {
        // One sample for the onset, then the tail: 0.8 s at 1000 Hz gives 801 samples. The tail
        // has a fixed level whatever the velocity, so a test can tell ringing from an onset.
        Signal s = Signal::Silence(1.0f / n.sampleRate + tail, n.sampleRate);
        s[0] = n.velocity;
        for (size_t i = 1; i < s.size(); ++i) s[i] = 0.1f;
        return s;
    };
}

TEST(SynthSequencer, SongLengthFollowsTheTempo) {
    struct Case {
        float bpm;
        std::vector<int> order;
        float seconds;
    };
    // The pattern has 16 steps of a quarter beat, so each slot in the order is 4 beats. Four slots
    // at 128 bpm last 16 * 60 / 128 = 7.5 s; three slots at 90 bpm, one of them a rest, last 12 *
    // 60 / 90 = 8 s.
    const Case cases[] = {
        {120.0f, {0, 0, 0, 0}, 8.0f},
        {128.0f, {0, 0, 0, 0}, 7.5f},
        {60.0f, {0}, 4.0f},
        {90.0f, {0, -1, 0}, 8.0f},  // a rest slot lasts four beats
        {120.0f, {}, 2.0f},         // no order: each pattern once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpm));
        Track t{.name = "t", .instrument = Click()};
        t.patterns.push_back(ParseSteps("C4 . . . C4 . . . C4 . . . C4 . . .").pattern);
        t.order = c.order;
        const Song song{.bpm = c.bpm, .tracks = {t}};
        EXPECT_NEAR(SongSeconds(song), c.seconds, 1e-4);
        const Signal s = RenderSong(song, true, 1000);
        EXPECT_EQ(s.size(), SecondsToSamples(c.seconds, 1000));
    }
}

TEST(SynthSequencer, NotesStartOnTheirBeats) {
    Track t{.name = "t", .instrument = Click(), .gain = 0.5f};
    // The notes fall on beats 1 and 3, and on 5 and 7 in the second pass. Checking the sample
    // before each onset as well catches a note that starts early.
    t.patterns.push_back(ParseSteps(". C4 . C4", 1.0f, 1.0f).pattern);
    t.order = {0, 0};
    const Signal s = RenderSong({.bpm = 120.0f, .tracks = {t}}, false, 1000);
    // 120 bpm: a beat is 0.5 s = 500 samples.
    for (size_t at : {500u, 1500u, 2500u, 3500u}) {
        SCOPED_TRACE(at);
        EXPECT_FLOAT_EQ(s[at], 0.5f);
        EXPECT_FLOAT_EQ(s[at - 1], 0.0f);
    }
}

TEST(SynthSequencer, LoopedRenderWrapsRingingTailsToTheStart) {
    Track t{.name = "t", .instrument = Click(0.8f)};
    t.patterns.push_back(ParseSteps(". . . C4", 1.0f).pattern);
    // The note starts at beat 3, sample 1500, and rings for 801 samples, up to 2301. The loop is
    // 2000 long, so its last 301 samples fold onto the start, where index 100 is read; the open
    // render grows to hold them instead.
    const Song song{.bpm = 120.0f, .tracks = {t}};
    const Signal looped = RenderSong(song, true, 1000);
    const Signal open = RenderSong(song, false, 1000);
    EXPECT_EQ(looped.size(), 2000u);
    EXPECT_EQ(open.size(), 1500u + 801u);
    EXPECT_FLOAT_EQ(looped[100], 0.1f) << "the tail continues at the start";
    EXPECT_FLOAT_EQ(open[100], 0.0f);
}

TEST(SynthSequencer, StereoPlacesEachTrackByItsPan) {
    struct Case {
        float pan;
        float left, right;
    };
    const float c = std::sqrt(0.5f);
    // Equal power panning: the centre gives each side the square root of one half, so the squares
    // add up to 1. A pan of 5 acts like 1. The track's gain of 0.5 is applied on top of these
    // figures.
    const Case cases[] = {{-1.0f, 1.0f, 0.0f}, {0.0f, c, c}, {1.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE("pan " + std::to_string(k.pan));
        Track t{.name = "t", .instrument = Click(), .gain = 0.5f, .pan = k.pan};
        t.patterns.push_back(ParseSteps("C4 . . .", 1.0f).pattern);
        const Song song{.bpm = 120.0f, .tracks = {t}};
        const StereoSignal s = RenderSongStereo(song, true, 1000);
        ASSERT_EQ(s.left.size(), 2000u);
        ASSERT_EQ(s.right.size(), 2000u);
        EXPECT_NEAR(s.left[0], 0.5f * k.left, 1e-5);
        EXPECT_NEAR(s.right[0], 0.5f * k.right, 1e-5);
    }
}

TEST(SynthSequencer, StockInstrumentsSoundAtThePitchAsked) {
    const Instrument lead = SynthVoice({.wave = Waveform::Sine, .env = {.attack = 0, .decay = 0, .sustain = 1, .release = 0.1f}});
    const Signal note = lead({.hz = 440.0f, .midi = 69, .heldSeconds = 1.0f, .velocity = 1.0f});
    EXPECT_EQ(note.size(), SecondsToSamples(1.1f, kDefaultSampleRate));
    int crossings = 0;
    // A sine crosses zero upwards once a cycle, so counting crossings measures the pitch. The
    // slack of one allows for a cycle cut at either end.
    for (size_t i = 1; i < 44100; ++i) crossings += note[i - 1] < 0 && note[i] >= 0;
    EXPECT_NEAR(crossings, 440, 1);
    for (const Instrument& drum : {KickDrum(), SnareDrum(), HiHat()}) {
        const Signal hit = drum({});
        EXPECT_GT(Peak(hit), 0.05f);
        EXPECT_LT(hit.duration(), 0.5f);
        EXPECT_NEAR(hit.samples.back(), 0.0f, 1e-3) << "drums end quietly, no click";
    }
}

}  // namespace
}  // namespace kr::synth
