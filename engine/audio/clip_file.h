#pragma once
// Reading sound files into clips, and writing clips out as WAV (for listening to what the
// synthesiser made, or for tools).
//
// Loading needs no audio device: WAV goes through SDL's reader (PCM, float, IMA/MS ADPCM,
// A-law, mu-law), OGG Vorbis through stb_vorbis. Every error names the file.
#include <string>

#include "engine/audio/audio_clip.h"

namespace kr {

struct AudioClipLoad {
    std::shared_ptr<AudioClip> clip;  // null on failure
    std::string error;                // empty on success
};

// The clip is named after the file's stem ("sounds/hit.wav" -> "hit").
AudioClipLoad LoadAudioClip(const std::string& path);

// 16-bit PCM WAV. Returns an empty string on success, otherwise the error naming the file.
std::string SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace kr
