/*
 * Plays the camera's idle, kick and hit shakes and slows the game briefly on a kick or hit. Each
 * new shake first fades out the ones before it, then keeps a handle to its own so that it can be
 * faded later. The hit-stop runs beside this: StartHitStop notes the real time, and Update drives
 * CameraFollow's timeScale factor from it, which CameraFollow multiplies into the global time
 * scale.
 */
#include "game/camera_fx/camera_shake.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/time.h"
#include "game/camera_fx/camera_follow.h"

namespace kr {

KR_REGISTER_COMPONENT(CameraShake);

namespace {

SceneSingleton<CameraShake>& Instance() {
    static SceneSingleton<CameraShake> instance;
    return instance;
}

// Dropping the handle makes a repeated release do nothing; an empty handle is fine.
void FadeOut(ShakeHandle& s, const ShakeData& data) {
    if (s) s->StartFadeOut(data.fadeOutTime);
    s.reset();
}

}  // namespace

// The shake handles and the hit-stop's start time are not copied, so a clone does not take over
// shakes the original is playing.
CameraShake::CameraShake(const CameraShake& o)
    : Component(o),
      shakeType(o.shakeType),
      idleShakeData(o.idleShakeData),
      runningShakeData(o.runningShakeData),
      kickShakeData(o.kickShakeData),
      hitShakeData(o.hitShakeData),
      shaker(o.shaker) {}

CameraShake::~CameraShake() = default;

CameraShake* CameraShake::get() { return Instance().get(); }

CameraShaker* CameraShake::Shaker() {
    // Looked up on first use and again whenever the handle is empty; the result may still be null,
    // and Begin then returns an empty handle.
    if (!shaker) shaker = GetComponentInChildren<CameraShaker>(true);
    return shaker.get();
}

ShakeHandle CameraShake::Begin(const ShakeData& data) {
    CameraShaker* s = Shaker();
    return s ? s->Shake(data) : nullptr;
}

void CameraShake::Shake(ShakeType type) {
    shakeType = type;
    switch (type) {
        case IDLE: ShakeIdle(); break;
        // Running starts no shake of its own, it only lets the current ones fade.
        case RUNNING: ReleaseShake(); break;
        case KICK: ShakeKick(); break;
        case HIT: ShakeHit(); break;
    }
}

void CameraShake::ReleaseShake() {
    FadeOut(mIdle, idleShakeData);
    FadeOut(mRunning, runningShakeData);
    FadeOut(mKick, kickShakeData);
    FadeOut(mHit, hitShakeData);
}

void CameraShake::ShakeIdle() {
    ReleaseShake();
    mIdle = Begin(idleShakeData);
}

void CameraShake::ShakeKick() {
    ReleaseShake();
    StartHitStop();
    mKick = Begin(kickShakeData);
}

void CameraShake::ShakeHit() {
    ReleaseShake();
    StartHitStop();
    mHit = Begin(hitShakeData);
}

void CameraShake::StartHitStop() {
    // A second hit during a hit-stop does not restart or lengthen it.
    if (mTimeScaleDowncut != 0.0f) return;
    // 0 means "none", so a hit in the very first instant still counts.
    mTimeScaleDowncut = std::max(Time::realtimeSinceStartup(), 1e-6f);
}

void CameraShake::Update() {
    if (mTimeScaleDowncut == 0.0f) return;
    CameraFollow* follow = CameraFollow::get();
    // The hit-stop never writes 0, so a 0 factor is a pause that came after the hit: the
    // pause wins and the hit-stop is over (it would otherwise un-pause the game).
    if (follow && follow->timeScale == 0.0f) {
        mTimeScaleDowncut = 0.0f;
        return;
    }
    // Measured in real time, because the game's own clock is slowed by the very factor set here.
    const float e = Time::realtimeSinceStartup() - mTimeScaleDowncut;
    if (follow) follow->timeScale = std::max(1.0f - HITSTOP_FALL_PER_SECOND * e, HITSTOP_TIMESCALE_MIN);
    // Past the end the factor written just above is replaced by 1, and the zero start time lets
    // the next hit begin a new stop.
    if (e > HITSTOP_SECONDS) {
        if (follow) follow->timeScale = 1.0f;
        mTimeScaleDowncut = 0.0f;
    }
}

void CameraShake::Awake() { Instance().Register(this); }

void CameraShake::Start() {
    shakeType = IDLE;
    ShakeIdle();
}

void CameraShake::OnDestroy() {
    Instance().Forget(this);
}

void CameraShake::VisitFields(FieldVisitor& f) {
    idleShakeData.VisitFields(f, "idleShakeData");
    runningShakeData.VisitFields(f, "runningShakeData");
    kickShakeData.VisitFields(f, "kickShakeData");
    hitShakeData.VisitFields(f, "hitShakeData");
    f.Field("shaker", shaker);
}

}  // namespace kr
