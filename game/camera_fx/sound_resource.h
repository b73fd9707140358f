#pragma once
// SoundResource: the race scene's shared sound clips. Clips are named in the scene or prefab
// file by their registered names (game_sounds.h makes them at start-up) and looked up when
// the component wakes:
//   {"type": "SoundResource", "ManHit": ["sfx/man_hit1", ...], "Attack": [...], ...,
//    "GunSoundWeapons": ["Weapon_Gun01_01"], "GunSoundClips": ["sfx/reload_revolver"],
//    "FinishSound": "sfx/finish", ...}
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace kr {

class SoundResource final : public Component {
    KR_COMPONENT(SoundResource)
public:
    enum HitClip : int { HIT1 = 0, HIT2 = 1, HIT3 = 2, HIT4 = 3 };
    enum AttackClip : int { SHOE = 0, SHORT = 1, LONG = 2 };
    enum ColliderClip : int { Box = 0, Rock = 1 };
    enum BikeClip : int { ACCEL_START = 0, ACCEL_LOOP = 1 };
    // Swing sound index (a weapon's `sound`).
    enum Wave : int { Wave1 = 0, Wave2 = 1, wave3 = 2 };

    struct GunSound {
        std::string Weapon;  // prefabName of the gun
        AudioClipPtr clipReload;
    };

    SoundResource() = default;
    ~SoundResource() override;

    // The scene's live one (cached until destroyed); null when there is none.
    static SoundResource* get();

    std::vector<AudioClipPtr> ManHit;
    std::vector<AudioClipPtr> WomanHit;
    std::vector<AudioClipPtr> Attack;
    std::vector<AudioClipPtr> Bike;
    std::vector<AudioClipPtr> Collider;
    std::vector<AudioClipPtr> WeaponWave;
    std::vector<GunSound> GunSounds;
    AudioClipPtr FinishSound;
    AudioClipPtr UpgradeSound;
    AudioClipPtr EatDiamond;
    AudioClipPtr Crash;
    AudioClipPtr EngineLoop;  // the user's engine tone
    AudioClipPtr StartCue;    // the race view's "go"
    AudioClipPtr LoseSting;   // the race view's knock-out

    AudioClipPtr WeaponSoundByName(const std::string& name) const;

    // The clip at index of a list, or null when out of range.
    static AudioClipPtr At(const std::vector<AudioClipPtr>& list, int index);

    // Looks the named clips up (done on Awake; again after edits).
    void Load();

    // Registered names as the file gives them.
    struct Names {
        std::vector<std::string> manHit, womanHit, attack, bike, collider, weaponWave;
        std::vector<std::string> gunWeapons, gunClips;
        std::string finish, upgrade, eatDiamond, crash, engineLoop, startCue, loseSting;
    } names;

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kr
