#pragma once
// GameSounds: every sound effect and both music tracks of the game, synthesised by code the
// first time they are asked for and registered in AudioClips under the names below, so
// prefab and scene files (SoundResource, BgmSound) can name them. The samples are made once
// per process and kept: later calls (a new race, a cleared clip registry) only re-register.
// The music costs most (see bench/game/camera_fx); start it early with PrepareInBackground.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kr {

namespace SoundNames {
inline constexpr const char* MAN_HIT[4] = {"sfx/man_hit1", "sfx/man_hit2", "sfx/man_hit3", "sfx/man_hit4"};
inline constexpr const char* WOMAN_HIT[4] = {"sfx/woman_hit1", "sfx/woman_hit2", "sfx/woman_hit3",
                                             "sfx/woman_hit4"};
inline constexpr const char* ATTACK[3] = {"sfx/attack_shoe", "sfx/attack_short", "sfx/attack_long"};
inline constexpr const char* BIKE[2] = {"sfx/bike_accel_start", "sfx/bike_accel_loop"};
inline constexpr const char* COLLIDER[2] = {"sfx/collide_box", "sfx/collide_rock"};
inline constexpr const char* WAVE[3] = {"sfx/wave1", "sfx/wave2", "sfx/wave3"};
inline constexpr const char* RELOAD_REVOLVER = "sfx/reload_revolver";
inline constexpr const char* RELOAD_SHOTGUN = "sfx/reload_shotgun";
inline constexpr const char* RELOAD_RIFLE = "sfx/reload_rifle";
inline constexpr const char* RELOAD_SNIPER = "sfx/reload_sniper";
inline constexpr const char* RELOAD_GATLING = "sfx/reload_gatling";
inline constexpr const char* FINISH = "sfx/finish";
inline constexpr const char* UPGRADE = "sfx/upgrade";
inline constexpr const char* EAT_DIAMOND = "sfx/eat_diamond";
inline constexpr const char* CRASH = "sfx/crash";
// Played by the treasure box itself.
inline constexpr const char* BOX_BURST = "sfx/box_burst";
// The boss helicopter's own sources.
inline constexpr const char* BOSS_ROTOR = "sfx/boss_rotor";
inline constexpr const char* BOSS_BURST = "sfx/boss_burst";
inline constexpr const char* BOSS_ROCKET_HIT = "sfx/boss_rocket_hit";
inline constexpr const char* ENGINE_LOOP = "sfx/engine_loop";
inline constexpr const char* START_CUE = "sfx/start_cue";
inline constexpr const char* LOSE_STING = "sfx/lose_sting";
// Not in the race's sound resource, for the screens and the garage.
inline constexpr const char* UI_CLICK = "sfx/ui_click";
inline constexpr const char* PICKUP = "sfx/pickup";

inline constexpr const char* MUSIC_MENU = "music/menu";
inline constexpr const char* MUSIC_RACE = "music/race";
}  // namespace SoundNames

class GameSounds {
public:
    // Starts making every clip on a worker thread (for the boot scene to call while its
    // loading bar runs); the calls below then wait for it instead of making clips themselves.
    static void PrepareInBackground();
    // The sound effects, made (or waited for) now; cheap after the first call.
    static void RegisterEffects();
    // Both music tracks, made (or waited for) now; cheap after the first call.
    static void RegisterMusic();
    // Every name RegisterEffects registers.
    static std::vector<std::string> EffectNames();

    // The music player's side: start both tracks in the background, pick one up when it is
    // ready (null before; never waits), or wait for it.
    static bool IsMusic(const std::string& name);
    static void StartMusic();
    // Whether either track was ever started (made or being made) in this process.
    static bool MusicStarted();
    static AudioClipPtr MusicIfMade(const std::string& name);
    static AudioClipPtr Music(const std::string& name);
};

}  // namespace kr
