#pragma once
// AudioClips: the clips the game has made or loaded, by name, so prefab and scene files can
// name a sound ("clip": "sfx/hit1") instead of holding it.
//
//   AudioClips::Register("sfx/hit1", AudioClip::FromSignal("hit1", presets::HitThump()));
//
// A name nothing was registered under is looked for as a sound file in the search folder
// (assets/sounds unless changed): "sfx/horn" finds sfx/horn.wav or sfx/horn.ogg there, is
// loaded once and registered under that name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kr {

class AudioClips {
public:
    // Replaces any clip already under the name; a null clip removes the name.
    static void Register(const std::string& name, AudioClipPtr clip);
    // Null, with an error line naming the clip (or the file that would not load), when the
    // name is neither registered nor a sound file in the search folder.
    static AudioClipPtr Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Forgets every clip; the search folder stays.
    static void Clear();

    static void SetSearchDir(const std::string& dir);
    static const std::string& searchDir();
};

}  // namespace kr
