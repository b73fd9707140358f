#pragma once
// The two background tracks, written as step patterns for the synth's sequencer and rendered
// in stereo as seamless loops: a sunny, laid-back menu tune (F major, 100 bpm, 12 bars,
// 28.8 s) and a driving race tune (A minor, 140 bpm, 16 bars, about 27.4 s).
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sequencer.h"

namespace kr::music {

synth::Song MenuSong();
synth::Song RaceSong();

AudioClipPtr MenuTrack(const std::string& clipName);
AudioClipPtr RaceTrack(const std::string& clipName);

}  // namespace kr::music
