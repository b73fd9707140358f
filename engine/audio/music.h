#pragma once
// Music: the one background track. Playing a new track replaces the old one from its start;
// the volume and mute setting persist across tracks (mute is the player's music switch).
//
//   Music::Play(menuTrack);            // loops by default
//   Music::setMute(!musicSwitchOn);
#include "engine/audio/audio_clip.h"

namespace kr {

class Music {
public:
    static void Play(const AudioClipPtr& clip, bool loop = true);
    static void Stop();

    static void setVolume(float volume);
    static float volume();
    static void setMute(bool mute);
    static bool mute();

    // A muted track still counts as playing: unmuting brings it back where it has got to.
    static bool isPlaying();
    // The playing track, or null.
    static AudioClipPtr clip();
};

}  // namespace kr
