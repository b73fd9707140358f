#pragma once
// CameraShake: starts and stops the rig's shakes (idle wobble, kick, hit) on its
// CameraShaker, and slows the game for a moment on kicks and hits (hit-stop): the camera's
// time-scale factor falls to 0.4 within 0.2 s and snaps back to 1 after 0.25 s of real time.
//
// RUNNING means "no shake": a running shake is never started. A pause (the camera's factor
// set to 0) during a hit-stop ends the hit-stop and stays paused.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/camera_fx/camera_shaker.h"

namespace kr {

class CameraShake final : public Component {
    KR_COMPONENT(CameraShake)
public:
    enum ShakeType : int { IDLE = 0, RUNNING = 1, KICK = 2, HIT = 3 };

    static constexpr float HITSTOP_TIMESCALE_MIN = 0.4f;
    static constexpr float HITSTOP_FALL_PER_SECOND = 3.0f;
    static constexpr float HITSTOP_SECONDS = 0.25f;

    CameraShake() = default;
    // The copy has no shakes running and no hit-stop.
    CameraShake(const CameraShake& other);
    ~CameraShake() override;

    static CameraShake* get();

    ShakeType shakeType = IDLE;
    ShakeData idleShakeData;
    ShakeData runningShakeData;
    ShakeData kickShakeData;
    ShakeData hitShakeData;
    // The shaker to drive; when unset, the first one under this object.
    Handle<CameraShaker> shaker;

    void Shake(ShakeType type);
    void ReleaseShake();
    void ShakeIdle();
    void ShakeKick();
    void ShakeHit();

    // Real time at which the running hit-stop began; 0 = none.
    float mTimeScaleDowncut = 0.0f;
    bool hitStopRunning() const { return mTimeScaleDowncut != 0.0f; }
    const ShakeHandle& idleShake() const { return mIdle; }
    const ShakeHandle& kickShake() const { return mKick; }
    const ShakeHandle& hitShake() const { return mHit; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    CameraShaker* Shaker();
    void StartHitStop();
    ShakeHandle Begin(const ShakeData& data);

    ShakeHandle mIdle;
    ShakeHandle mRunning;
    ShakeHandle mKick;
    ShakeHandle mHit;
};

}  // namespace kr
