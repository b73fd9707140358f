#pragma once
// SoundManager: a racer's own audio sources (boost, attack, hurt and collision sounds) playing
// the shared clips of the scene's SoundResource. Every play first checks the sound switch;
// a missing source or clip plays nothing. Hurt and collision sounds are throttled to one per
// half second. A boost plays its start clip, then the loop, which comes in just before the
// start clip has faded (the two do not roar on top of each other from the first instant).
//
//   soundMgr = AddComponent<SoundManager>(); soundMgr->Setup(this);   // Runner_Player, at assembly
//   soundMgr->PlayHited(IsMale, SoundResource::HIT1);
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/camera_fx/sound_resource.h"

namespace kr {

class SoundManager final : public Component {
    KR_COMPONENT(SoundManager)
public:
    static constexpr float HIT_INTERVAL = 0.5f;
    static constexpr float COLLIDER_INTERVAL = 0.5f;
    // The boost loop starts this long before the start clip ends.
    static constexpr float BOOST_LOOP_OVERLAP = 0.2f;

    SoundManager() = default;
    // The copy has no sources of its own yet: set-up adds them.
    SoundManager(const SoundManager& other) : Component(other) {}

    Handle<SoundResource> res;
    Handle<Component> target;
    Handle<AudioSource> boostStart, boostLoop, attacked, attackStart, hitedSource, colliderSource;
    float HitIntervalTime = 0.0f;
    float ColliderIntervalTime = 0.0f;

    // res: the scene's SoundResource when null.
    void Setup(Component* bike, SoundResource* resource = nullptr);

    void PlayBoost();
    void StopBoost();
    // Real seconds until the boost loop comes in; negative when none is due.
    float boostLoopDelay() const { return mBoostLoopDelay; }
    void PlayAttack(SoundResource::AttackClip index);
    void PlayWeaponHit();
    void PlayHited(bool man, SoundResource::HitClip index);
    void PlayCollider(SoundResource::ColliderClip index);
    void PlayWeaponWave();
    void PlayWeaponReload(const std::string& name);
    void PlayUpgradeSound();
    void PlayFinishSound();
    void PlayStartCue();
    void PlayLoseSting();
    void PlayEatDiamond();
    void PlayCrash();

    // The switch of the settings: any non-zero value is on.
    static bool SoundOn();

    void Update() override;

private:
    void StartBoostLoop();
    void OneShot(AudioSource* source, const AudioClipPtr& clip);
    SoundResource* Res();

    float mBoostLoopDelay = -1.0f;
};

}  // namespace kr
