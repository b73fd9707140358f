#pragma once
// A tiny sequencer: patterns of notes played by instruments at a tempo, rendered to one
// signal. Music is written in code as step patterns:
//
//   Track bass{.name = "bass", .instrument = SynthVoice({.wave = Waveform::Saw}), .gain = 0.5f};
//   bass.patterns.push_back(ParseSteps("C2 - . C2  Eb2 - G2 .", 0.5f).pattern);
//   bass.order = {0, 0, 0, 0};
//   Song song{.bpm = 128, .tracks = {bass}};
//   Signal loop = RenderSong(song, /*loop=*/true);   // exactly SongSeconds(song) long
//
// Notes are MIDI numbers (A4 = 69 = 440 Hz, C4 = 60). Times are in beats.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/signal.h"

namespace kr::synth {

// "C4" -> 60, "A4" -> 69, "F#3" -> 54, "Bb2" -> 46, "C-1" -> 0. -1 when it is not a note.
int NoteNumber(std::string_view name);
float MidiToHz(float midi);
float BeatsToSeconds(float beats, float bpm);

struct NoteEvent {
    int midi = 60;
    float beat = 0.0f;   // start, from the pattern's start
    float beats = 1.0f;  // how long it is held
    float velocity = 1.0f;
};

struct Pattern {
    float lengthBeats = 4.0f;
    std::vector<NoteEvent> notes{};
};

struct PatternParse {
    Pattern pattern;
    std::string error;  // empty when every step was understood
    bool ok() const { return error.empty(); }
};

// One whitespace-separated token per step of stepBeats: a note name or MIDI number starts a
// note, "-" holds the previous note one more step, "." rests, "|" (bar line) is ignored.
// A bad token is skipped as a rest and named in error with its step number.
PatternParse ParseSteps(std::string_view steps, float stepBeats = 0.25f, float velocity = 1.0f);

// Everything an instrument needs to render one note.
struct NoteContext {
    float hz = 440.0f;
    int midi = 69;
    float heldSeconds = 0.5f;
    float velocity = 1.0f;
    int sampleRate = kDefaultSampleRate;
};

// Renders one note, starting at sample 0; it may ring on past heldSeconds.
using Instrument = std::function<Signal(const NoteContext&)>;

struct Track {
    std::string name{};
    Instrument instrument{};
    float gain = 1.0f;
    // Place in the stereo field, -1 (left) .. 1 (right); RenderSongStereo only.
    float pan = 0.0f;
    std::vector<Pattern> patterns{};
    // Indices into patterns, played one after another; -1 rests for 4 beats.
    // Empty: every pattern once, in order.
    std::vector<int> order{};
};

struct Song {
    float bpm = 120.0f;
    std::vector<Track> tracks{};
};

// Length of a track's arrangement in beats.
float TrackBeats(const Track& t);
// The longest track decides the song's length.
float SongBeats(const Song& s);
float SongSeconds(const Song& s);

// loop: the result is exactly SongSeconds long and notes ringing past the end wrap into the
// start, so the clip repeats without a gap or a cut-off tail. Otherwise the tails extend it.
Signal RenderSong(const Song& song, bool loop, int rate = kDefaultSampleRate);

struct StereoSignal {
    Signal left;
    Signal right;
};

// The same with every track placed by its pan (equal-power: a centred track is 3 dB down in
// each side, so a sweep across keeps its loudness).
StereoSignal RenderSongStereo(const Song& song, bool loop, int rate = kDefaultSampleRate);

}  // namespace kr::synth
