/*
 * Holds the player's music volume and mute setting apart from the backend and sends it one
 * combined level, so both outlast any single track.
 */
#include "engine/audio/music.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace kr {
namespace {

struct MusicState {
    float volume = 1.0f;
    bool mute = false;
};

MusicState& M() {
    static MusicState m;
    return m;
}

// Muting leaves the stored volume alone: at 0.8, mute sends 0 and unmuting sends 0.8 again.
float Effective() { return M().mute ? 0.0f : M().volume; }

}  // namespace

void Music::Play(const AudioClipPtr& clip, bool loop) {
    if (!clip) {
        Stop();
        return;
    }
    Audio::EnsureFrameHook();
    // The new track starts at the current setting, so a muted player hears nothing.
    Audio::backend().PlayMusic(clip, loop, Effective());
}

void Music::Stop() { Audio::backend().StopMusic(); }

void Music::setVolume(float volume) {
    M().volume = std::clamp(volume, 0.0f, 1.0f);
    Audio::backend().SetMusicVolume(Effective());
}

float Music::volume() { return M().volume; }

void Music::setMute(bool mute) {
    M().mute = mute;
    Audio::backend().SetMusicVolume(Effective());
}

bool Music::mute() { return M().mute; }

bool Music::isPlaying() { return Audio::backend().IsMusicPlaying(); }

AudioClipPtr Music::clip() { return Audio::backend().musicClip(); }

}  // namespace kr
