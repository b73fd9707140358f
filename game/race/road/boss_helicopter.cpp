/*
 * Flies the boss, fires its bursts and brings it down. Update does the flying once StartRunning
 * has set running: Slide works through one crossing and at its end schedules ChangeRoad, which
 * flips the direction and begins the next. Once StartFire has set enableFire, ChangeRoad also
 * starts the Burst routine, which calls FireShot for each shot due. OnMissle takes the hits and,
 * when Blood runs out, goes through SetDead and Explosion before it stops the user. mBurst holds
 * the routine's id, or -1 when none runs.
 */
#include "game/race/road/boss_helicopter.h"

#include <algorithm>

#include "engine/audio/audio_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera_fx/effects_resource.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/runner_const.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/rider/projectile_script.h"

namespace kr {

KR_REGISTER_COMPONENT(BossHelicopter);

namespace {
constexpr const char* kChangeRoad = "ChangeRoad";
constexpr const char* kStartFire = "StartFire";
constexpr float kExplosionLife = 2.0f;

Runner_Player* User() {
    RunManager* rm = RunManager::get();
    return rm ? rm->UserPlayer.get() : nullptr;
}
}  // namespace

// Leaves the slide and burst state at its defaults: a copied mBurst would name a routine this
// object never started. Start and Awake find body and mBody afresh.
BossHelicopter::BossHelicopter(const BossHelicopter& o)
    : BossBase(o), projectilePath(o.projectilePath), projectile(o.projectile), firePositions(o.firePositions),
      bladeList(o.bladeList), rotorSound(o.rotorSound), sfxSound(o.sfxSound), burstClip(o.burstClip),
      hitClip(o.hitClip), crashClip(o.crashClip), wreckFire(o.wreckFire) {}

void BossHelicopter::VisitFields(FieldVisitor& f) {
    // The key fills projectilePath, not the handle of the same name; Awake loads the template from
    // it.
    f.Field("projectile", projectilePath);
    f.Field("firePositions", firePositions);
    f.Field("bladeList", bladeList);
    f.Field("rotorSound", rotorSound);
    f.Field("sfxSound", sfxSound);
    f.Field("burstClip", burstClip);
    f.Field("hitClip", hitClip);
    f.Field("crashClip", crashClip);
    f.Field("wreckFire", wreckFire);
}

void BossHelicopter::Awake() {
    if (!projectile) {
        if (projectilePath.empty())
            Log::Error("boss: {} has no projectile template; it flies without firing", gameObject()->name());
        else
            projectile = Resources::Load(projectilePath);  // a missing one is reported by the load
    }
    mBody = GetComponent<Rigidbody>();
}

void BossHelicopter::Start() {
    body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    moveDirection = 1;
    // ChangeRoad flips the 1 to -1, so the first slide runs from x = 4 to x = -4.
    ChangeRoad();
    Blood = float(RunnerConst::BOSS_BLOOD_BASE);
    Power = float(RunnerConst::BOSS_POWER_BASE);
    if (AudioSource* rotor = rotorSound.get()) {
        rotor->setMute(!SoundManager::SoundOn());
        rotor->setLoop(true);
        rotor->Play();
    }
}

// The easing runs from 0 to 8 and the shift by 4 centres it on x = 0: with dir 1, t = 0 gives -4,
// 0.5 gives 0 and 1 gives 4.
float BossHelicopter::SlideX(float t, int dir) {
    const float u = std::clamp(t, 0.0f, MOVE_TIME);
    return (easing::CubicInOut(u, 0.0f, 2.0f * MOVE_MAX, MOVE_TIME) - MOVE_MAX) * float(dir);
}

// Rolls to the full angle by mid-slide and back to level by the end: with dir 1, t = 0.25 gives
// 15, 0.5 gives 30 and 1 gives 0.
float BossHelicopter::SlideRoll(float t, int dir) {
    const float half = MOVE_TIME * 0.5f;
    const float u = std::clamp(t, 0.0f, MOVE_TIME);
    const float roll = u < half ? easing::CubicInOut(u, 0.0f, ROTATION_ANGLE_MAX, half)
                                : ROTATION_ANGLE_MAX - easing::CubicInOut(u - half, 0.0f, ROTATION_ANGLE_MAX, half);
    return roll * float(dir);
}

// For userZ 100, shot 0 aims at z 120 and shot 10, the last, at z 100.
Vec3 BossHelicopter::ShotTarget(const Vec3& look, float userZ, int i) {
    return Vec3(look.x, look.y, userZ) + kVec3Forward * (SHOT_REACH - SHOT_STEP * float(i));
}

void BossHelicopter::ChangeRoad() {
    isChangeRoad = true;
    currentTime = 0.0f;
    moveDirection = -moveDirection;
    // A stopped or downed boss holds its fire.
    if (enableFire && running) StartBurst();
}

void BossHelicopter::StartRunning(bool enable) {
    BossBase::StartRunning(enable);
    // The delay only permits firing; the first burst then waits for the next ChangeRoad.
    Invoke(kStartFire, FIRE_DELAY, [this] { StartFire(); });
    if (!enable && mBurst >= 0) {
        StopRoutine(mBurst);
        mBurst = -1;
    }
}

void BossHelicopter::Update() {
    Transform* t = transform();
    // The early return also leaves a wreck to physics: the code below would go on resetting its z
    // and its facing while it falls.
    if (!running) {
        if (Transform* b = body.get()) b->setLocalRotation(kQuatIdentity);
        return;
    }
    const float dt = Time::deltaTime();
    if (isChangeRoad) Slide(dt);
    if (Runner_Player* user = User()) {
        const Vec3 at = user->transform()->position();
        Vec3 p = t->position();
        p.z = at.z + MOVE_DISTANCE;
        t->setPosition(p);
        t->LookAt(at, kVec3Up);
    }
}

void BossHelicopter::Slide(float dt) {
    if (currentTime < MOVE_TIME) {
        currentTime += dt;
        Vec3 p = transform()->position();
        p.x = SlideX(currentTime, moveDirection);
        transform()->setPosition(p);
        if (Transform* b = body.get()) b->setLocalEulerAngles({0.0f, 0.0f, SlideRoll(currentTime, moveDirection)});
    }
    // SlideX and SlideRoll clamp the overshoot, so a step from 0.99 to 1.02 still lands on the
    // exact end. Clearing isChangeRoad keeps Slide from scheduling a second ChangeRoad during the
    // hover.
    if (currentTime >= MOVE_TIME) {
        currentTime = 0.0f;
        isChangeRoad = false;
        Invoke(kChangeRoad, HOVER_TIME, [this] { ChangeRoad(); });
    }
}

void BossHelicopter::StartBurst() {
    const Runner_Player* user = User();
    if (!user) return;
    lookPosition = user->transform()->position();
    if (mBurst >= 0) StopRoutine(mBurst);
    ++mBursts;
    mLastBurstTime = Time::time();
    Play(burstClip);
    mBurst = StartRoutine(Burst());
}

Routine BossHelicopter::Burst() {
    // Shots fall due on game time from the burst's start; a long frame fires every shot
    // that came due in it.
    const double start = Time::timeAsDouble();
    int i = 0;
    for (;;) {
        // With shot 0 fired at 0 s, a next frame at 0.1 s fires shots 1 and 2, due at 0.04 and
        // 0.08. The 1e-4 absorbs rounding in the comparison.
        const double elapsed = Time::timeAsDouble() - start;
        while (i < BURST_SHOTS && elapsed + 1e-4 >= double(BURST_INTERVAL) * i) FireShot(i++);
        if (i >= BURST_SHOTS) break;
        co_await NextFrame{};
    }
    mBurst = -1;
}

void BossHelicopter::FireShot(int i) {
    GameObject* tmpl = projectile.get();
    if (!tmpl) return;
    const Runner_Player* user = User();
    // Depth follows the user at each shot, while x and y stay as StartBurst stored them, so the
    // shots keep to the old lane after the user leaves it.
    const float userZ = user ? user->transform()->position().z : lookPosition.z;
    Transform* muzzle = size_t(FIRE_POSITION) < firePositions.size() ? firePositions[FIRE_POSITION].get() : nullptr;
    if (!muzzle) muzzle = transform();
    GameObject* shot = Instantiate(tmpl, muzzle->position(), kQuatIdentity);
    shot->setLayer(RunnerConst::LAYER_MISSILE);
    if (ProjectileScript* ps = shot->GetComponent<ProjectileScript>())
        ps->Setup(ShotTarget(lookPosition, userZ, i), muzzle, int(Power), SHOT_SPEED, false, false, false);
    ++mBurstShots;
}

void BossHelicopter::OnMissle() {
    if (Dead()) return;  // a second rocket on its way reaches a wreck
    const StoreObject* rocket = WeaponData::rocket();
    // Blood may go below zero: 5 less a power of 8 gives -3, which counts as Dead while BossBlood
    // reports 0.
    Blood -= float(rocket ? rocket->PowerValue() : 0);
    Play(hitClip);
    Log::Info("boss: a rocket strikes {}, {} blood left at {:.2f} s", gameObject()->name(), BossBlood(), Time::time());
    if (!Dead()) return;
    SetDead();
    if (Runner_Player* user = User()) user->SwitchState(Runner_Player::RunnerState::STOP);
}

void BossHelicopter::SetDead() {
    // With this cleared, a ChangeRoad still pending from the last slide starts no new burst.
    running = false;
    if (mBurst >= 0) {
        StopRoutine(mBurst);
        mBurst = -1;
    }
    if (Rigidbody* rb = mBody.get()) {
        // It drops where it was hit, spinning, and the rider rolls out towards the wreck.
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        rb->setAngularVelocity({0.4f, WRECK_SPIN, 0.8f});
    }
    for (const auto& h : bladeList)
        if (HelicopterBlade* blade = h.get()) blade->setEnabled(false);
    if (AudioSource* rotor = rotorSound.get()) rotor->Stop();
    const EffectsResource* res = EffectsResource::get();
    if (MaterialPtr broken = res ? res->Material(EffectsResource::BrokenMate) : nullptr)
        for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) r->setSharedMaterial(broken);
    Log::Info("boss: {} is down at {:.2f} s", gameObject()->name(), Time::time());
    Explosion();
}

void BossHelicopter::Explosion() {
    // Fire and sound come before the template check, so they do not depend on the explosion
    // effect.
    if (GameObject* fire = wreckFire.get()) fire->SetActive(true);
    Play(crashClip);
    const EffectsResource* res = EffectsResource::get();
    GameObject* tmpl = res ? res->Effect(EffectsResource::CarExplode) : nullptr;
    if (!tmpl) return;
    const Vec3 at = body ? body->position() : transform()->position();
    Object::Destroy(Instantiate(tmpl, at, tmpl->transform()->rotation()), kExplosionLife);
}

void BossHelicopter::Play(const std::string& clip) const {
    AudioSource* source = sfxSound.get();
    if (!source || clip.empty() || !SoundManager::SoundOn()) return;
    if (AudioClipPtr c = AudioClips::Find(clip)) source->PlayOneShot(c);
}

}  // namespace kr
