/*
 * Turns text patterns into notes and songs into audio. ParseSteps places notes in beats, with
 * NoteNumber reading their names; RenderTrack then walks a track's pattern order, converts beats
 * to seconds and samples, and has the instrument render each note. The render functions first size
 * the output by the longest track, then mix the tracks in one by one. Mono and stereo share
 * RenderTrack and differ only in the outputs and gains they pass.
 */
#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/audio/synth/mix.h"

namespace kr::synth {

// Accepts a plain number from 0 to 127 or a letter with an optional sharp or flat and an octave.
// Returns -1 for anything else, including trailing characters.
int NoteNumber(std::string_view name) {
    if (name.empty()) return -1;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        int v = -1;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
        if (ec != std::errc() || end != name.data() + name.size() || v > 127) return -1;
        return v;
    }
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Only the second character can be a flat sign, so "bb3" reads as B flat in octave 3.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (i == name.size() || ec != std::errc() || end != name.data() + name.size()) return -1;
    // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69. An accidental may cross the octave: Cb4 is
    // 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float BeatsToSeconds(float beats, float bpm) { return bpm > 0.0f ? beats * 60.0f / bpm : 0.0f; }

// With stepBeats at 0.25, "A1 - A2 ." gives A1 at beat 0 lasting 0.5, A2 at beat 0.5 lasting 0.25,
// and a pattern one beat long.
PatternParse ParseSteps(std::string_view steps, float stepBeats, float velocity) {
    PatternParse out;
    int step = 0;
    int last = -1;  // index of the note a "-" extends
    size_t pos = 0;
    while (pos < steps.size()) {
        while (pos < steps.size() && std::isspace(static_cast<unsigned char>(steps[pos]))) ++pos;
        if (pos >= steps.size()) break;
        size_t end = pos;
        while (end < steps.size() && !std::isspace(static_cast<unsigned char>(steps[end]))) ++end;
        const std::string_view tok = steps.substr(pos, end - pos);
        pos = end;
        // Bar lines are only for the reader and take no time.
        if (tok == "|") continue;
        // Multiplying from the step count avoids the rounding drift that adding stepBeats
        // repeatedly could build up.
        const float beat = static_cast<float>(step) * stepBeats;
        ++step;
        if (tok == "-") {
            // After a rest, or at the start, there is no note to extend, so the step passes in
            // silence.
            if (last >= 0) out.pattern.notes[last].beats += stepBeats;
            continue;
        }
        if (tok == ".") {
            last = -1;
            continue;
        }
        const int midi = NoteNumber(tok);
        if (midi < 0) {
            // Only the first error is kept, with steps counted from 1. The bad step still takes
            // its time as a rest, so later notes stay in place.
            if (out.error.empty()) {
                out.error = "step " + std::to_string(step) + ": '" + std::string(tok) +
                            "' is not a note, '-' or '.'";
            }
            last = -1;
            continue;
        }
        out.pattern.notes.push_back({midi, beat, stepBeats, velocity});
        last = static_cast<int>(out.pattern.notes.size()) - 1;
    }
    // Counts trailing rests too, so the next pattern starts on time.
    out.pattern.lengthBeats = static_cast<float>(step) * stepBeats;
    return out;
}

float TrackBeats(const Track& t) {
    float beats = 0.0f;
    if (t.order.empty()) {
        for (const Pattern& p : t.patterns) beats += p.lengthBeats;
        return beats;
    }
    for (int i : t.order) {
        // An index outside the patterns stands for four beats of silence. RenderTrack must skip
        // the same amount, or the song length and the note positions would disagree.
        beats += (i >= 0 && i < static_cast<int>(t.patterns.size())) ? t.patterns[i].lengthBeats : 4.0f;
    }
    return beats;
}

float SongBeats(const Song& s) {
    float beats = 0.0f;
    for (const Track& t : s.tracks) beats = std::max(beats, TrackBeats(t));
    return beats;
}

float SongSeconds(const Song& s) { return BeatsToSeconds(SongBeats(s), s.bpm); }

namespace {

// Renders every note of one track into each output with that output's gain.
void RenderTrack(const Track& track, float bpm, bool loop, int rate, std::initializer_list<std::pair<Signal*, float>> outs) {
    // A track with no instrument makes no sound, but its beats still count towards the song's
    // length.
    if (!track.instrument) return;
    std::vector<int> order = track.order;
    if (order.empty()) {
        for (size_t i = 0; i < track.patterns.size(); ++i) order.push_back(static_cast<int>(i));
    }
    float patternStart = 0.0f;
    for (int index : order) {
        if (index < 0 || index >= static_cast<int>(track.patterns.size())) {
            patternStart += 4.0f;
            continue;
        }
        const Pattern& p = track.patterns[index];
        for (const NoteEvent& n : p.notes) {
            NoteContext ctx{MidiToHz(static_cast<float>(n.midi)), n.midi, BeatsToSeconds(n.beats, bpm), n.velocity, rate};
            const Signal voice = track.instrument(ctx);
            // Each start is worked out from the beginning of the song, so rounding to whole
            // samples does not add up from note to note. At 128 beats per minute, beat 4 falls at
            // 1.875 s.
            const size_t offset = SecondsToSamples(BeatsToSeconds(patternStart + n.beat, bpm), rate);
            // The voice may be longer than the held time; its tail wraps when looping and
            // otherwise lengthens the output.
            for (const auto& [out, gain] : outs) AddInto(*out, voice, track.gain * gain, offset, loop);
        }
        patternStart += p.lengthBeats;
    }
}

}  // namespace

Signal RenderSong(const Song& song, bool loop, int rate) {
    Signal out = Signal::Silence(SongSeconds(song), rate);
    for (const Track& track : song.tracks) RenderTrack(track, song.bpm, loop, rate, {{&out, 1.0f}});
    return out;
}

StereoSignal RenderSongStereo(const Song& song, bool loop, int rate) {
    StereoSignal out{Signal::Silence(SongSeconds(song), rate), Signal::Silence(SongSeconds(song), rate)};
    for (const Track& track : song.tracks) {
        // Maps pan from -1..1 to an angle from 0 to a quarter turn. The centre gives both sides
        // about 0.707, and since the squares of cosine and sine add up to 1, the power stays equal
        // across the range.
        const float angle = (std::clamp(track.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        RenderTrack(track, song.bpm, loop, rate, {{&out.left, std::cos(angle)}, {&out.right, std::sin(angle)}});
    }
    // Without looping the two sides grow with their own tails; keep them the same length.
    const size_t n = std::max(out.left.size(), out.right.size());
    out.left.samples.resize(n, 0.0f);
    out.right.samples.resize(n, 0.0f);
    return out;
}

}  // namespace kr::synth
