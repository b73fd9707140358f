#pragma once
// AudioClips: the clips the game has made or loaded, by name, so prefab and scene files can
// name a sound ("clip": "sfx/hit1") instead of holding it.
//
//   AudioClips::Register("sfx/hit1", AudioClip::FromSignal("hit1", presets::HitThump()));
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kr {

class AudioClips {
public:
    // Replaces any clip already under the name.
    static void Register(const std::string& name, AudioClipPtr clip);
    // Null, with an error line naming the clip, when nothing is registered under the name.
    static AudioClipPtr Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace kr
