// The AI racer's speed and movement: the AI states set the speed, boosts pull it up, and the
// rider is placed exactly on the lane its AI chose.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "engine/math/mathf.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/camera_fx/effect_manager.h"
#include "game/race/rect_overlap.h"

namespace kr {

namespace {
// A rider this low is on the road (a landing leaves a hair of height).
constexpr float kOnGround = 0.01f;
// How far behind another rider's tail a blocked rider holds: clear of it, not a float apart.
constexpr float kTailGap = 0.05f;
}  // namespace

void Runner_AI::UpdateSpeed() {
    const AIRace& r = Race();
    if (state == RunnerState::STOP) {
        speed = Lerp(speed, 0.0f, r.DeltaTime());
        return;
    }
    if (state != RunnerState::RACING || !mIsBoost) return;
    motion.mBoostTime -= r.SmoothDeltaTime();
    if (!(motion.mBoostTime > 0.0f)) {
        motion.mBoostTime = 0.0f;
        mIsBoost = false;
        if (EffectManager* fx = assembly.effectMgr.get()) {
            fx->ShowEffect(EffectsResource::Road, false, 0.0f);
            fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
        }
        return;
    }
    speed = Lerp(speed, motion.mBoostSpeed, r.SmoothDeltaTime() * 10.0f);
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
        const float T = motion.mFlyTime, H = motion.mFlyHeight;
        const float t0 = motion.mCurrentFlyTime;
        if (t0 < T / 2.0f) {
            motion.mCurrentFlyTime += dt;
            const float t = motion.mCurrentFlyTime;
            height = easing::SineOut(t, 0.0f, H, T / 2.0f);
            if (t < T / 4.0f) mAIPitch = easing::ExpoOut(t, 0.0f, -25.0f, T / 2.0f);
            RiderLoopJump();
        } else {
            motion.mCurrentFlyTime += dt;
            const float t = motion.mCurrentFlyTime;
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
    float nx = x, nz = p.z + speed * r.SmoothDeltaTime();
    if (!mIsFlying && height <= kOnGround) KeepClear(p, nx, nz);
    const Vec3 e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({mAIPitch, e.y, e.z});
    transform()->setPosition({nx, height, nz});
}

// Riders on the ground never ride through each other: a sideways step into another rider is
// not taken, and a rider closing on one ahead in its lane stops at its tail and takes its speed.
void Runner_AI::KeepClear(const Vec3& from, float& x, float& z) {
    const AIRace& r = Race();
    auto blocks = [&](const Runner_Player* o) {
        if (!o || o == this || o->state == RunnerState::DEAD || o->mIsFlying) return false;
        if (!o->gameObject()->activeInHierarchy()) return false;
        const Vec3 q = o->transform()->position();
        return q.y <= kOnGround && RectsOverlap(x, z, ColliderX, ColliderZ, q.x, q.z, o->ColliderX, o->ColliderZ);
    };
    auto visit = [&](Runner_Player* o) {
        if (!blocks(o)) return;
        const Vec3 q = o->transform()->position();
        // Already side by side before this step: the sideways part of it is what collides.
        if (!RectsOverlap(from.x, z, ColliderX, ColliderZ, q.x, q.z, o->ColliderX, o->ColliderZ)) {
            x = from.x;
            return;
        }
        if (q.z > from.z) {
            z = std::max(from.z, std::min(z, q.z - (ColliderZ + o->ColliderZ) / 2.0f - kTailGap));
            if (o->speed < speed) speed = o->speed;
        }
    };
    visit(r.User());
    if (auto* ais = r.AIPlayers())
        for (const auto& h : *ais) visit(h.get());
}

}  // namespace kr
