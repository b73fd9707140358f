// The AI racer's speed and movement: the AI states set the speed, boosts pull it up, and the
// rider is placed exactly on the lane its AI chose.
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "engine/math/mathf.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/camera_fx/effect_manager.h"

namespace kr {

void Runner_AI::UpdateSpeed() {
    const AIRace& r = Race();
    if (state == RunnerState::STOP) {
        speed = Lerp(speed, 0.0f, r.DeltaTime());
        return;
    }
    if (state != RunnerState::RACING || !mIsBoost) return;
    mBoostTime -= r.SmoothDeltaTime();
    if (!(mBoostTime > 0.0f)) {
        mBoostTime = 0.0f;
        mIsBoost = false;
        if (EffectManager* fx = effectMgr.get()) {
            fx->ShowEffect(EffectsResource::Road, false, 0.0f);
            fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
        }
        return;
    }
    speed = Lerp(speed, mBoostSpeed, r.SmoothDeltaTime() * 10.0f);
}

void Runner_AI::ApplySpeed() {
    if (state != RunnerState::RACING && state != RunnerState::STOP) return;
    const AIRace& r = Race();
    const float dt = r.DeltaTime();
    const float x = mTargetRoadPosX;
    if (x > 5.8f || x < -5.8f) mTouchSpeed = 0.0f;
    const Vec3 p = transform()->position();
    float height = p.y;
    if (mIsFlying) {
        const float T = mFlyTime, H = mFlyHeight;
        const float t0 = mCurrentFlyTime;
        if (t0 < T / 2.0f) {
            mCurrentFlyTime += dt;
            const float t = mCurrentFlyTime;
            height = easing::SineOut(t, 0.0f, H, T / 2.0f);
            if (t < T / 4.0f) mAIPitch = easing::ExpoOut(t, 0.0f, -25.0f, T / 2.0f);
            RiderLoopJump();
        } else {
            mCurrentFlyTime += dt;
            const float t = mCurrentFlyTime;
            if (t0 < T) {
                height = H - easing::SineIn(t - T / 2.0f, 0.0f, H, T / 2.0f);
                mAIPitch = -25.0f - easing::CubicIn(t - T / 2.0f, 0.0f, -25.0f, T / 2.0f);
                RiderLoopJump();
            } else {
                RiderEndJump();
                mIsFlying = false;
                height = 0.0f;
                mAIPitch = 0.0f;  // lands level
            }
        }
    }
    const Vec3 e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({mAIPitch, e.y, e.z});
    transform()->setPosition({x, height, p.z + speed * r.SmoothDeltaTime()});
}

}  // namespace kr
