/*
 * Drives a racer's speed, jumps and visible movement frame by frame. SetSpeedUp and SetFly start a
 * boost or a jump by setting timers. UpdateSpeed runs the boost down and sets the speed;
 * ApplySpeed turns that speed and the steering target into a step, has MoveLimit shorten it and
 * FlyStep give the height. Timers and curve values sit here, while speed, mIsBoost and mIsFlying
 * sit on the racer, so both halves must be changed together.
 */
#include "game/race/racer_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/easing.h"
#include "engine/math/mathf.h"
#include "engine/render/fx/skid_marks.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/data/store_object.h"
#include "game/race/rect_overlap.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

using RunnerState = Runner_Player::RunnerState;

void RacerMotion::UpdateSpeed(Runner_Player& r) {
    const float dt = Time::deltaTime();
    if (r.state == RunnerState::STOP) {
        r.speed = Lerp(r.speed, 0.0f, dt);
        return;
    }
    if (r.state == RunnerState::IDLE) {
        r.speed = 0.0f;
        reduceSpeed = 0.0f;
        return;
    }
    // Reached only past the two returns above, so time spent in IDLE does not use up the run-up
    // below.
    r.mTotalTime += dt;
    const float press = r.touch.mTouchPressTime;
    if (r.mIsBoost) {
        mBoostTime -= dt;
        if (mBoostTime > 0.0f) {
            r.speed = Lerp(r.speed, mBoostSpeed, dt * 10.0f);
        } else {
            r.speed = Lerp(r.speed, press > 0.0f ? Runner_Player::SPEED_MAX : Runner_Player::SPEED_IDLE, -2.0f * mBoostTime);
            if (mBoostTime < 0.0f) {
                mBoostTime = 0.0f;
                r.mIsBoost = false;
                r.mPowerType = 0;
                if (EffectManager* fx = r.assembly.effectMgr.get()) {
                    fx->ShowEffect(EffectsResource::Road, false, 0.0f);
                    fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
                }
                if (SoundManager* snd = r.assembly.soundMgr.get()) snd->StopBoost();
            }
        }
        return;
    }
    if (r.speed < Runner_Player::SPEED_IDLE) {
        // The run-up follows the total time and not the last speed: half of SPEEDTIME_IDLE gives
        // half of SPEED_IDLE.
        r.speed = Lerp(0.0f, Runner_Player::SPEED_IDLE, r.mTotalTime / Runner_Player::SPEEDTIME_IDLE);
    } else if (press > 0.0f) {
        if (r.speed < Runner_Player::SPEED_MAX) r.speed += 10.0f * dt;
    } else if (press < 0.0f && r.speed > Runner_Player::SPEED_IDLE) {
        r.speed -= 10.0f * dt;
    }
}

void RacerMotion::SetSpeedUp(Runner_Player& r, float s, float t, bool start) {
    if (!r.mIsBoost) {
        if (EffectManager* fx = r.assembly.effectMgr.get()) {
            if (start)
                fx->ShowEffect(EffectsResource::Dash, true, t);
            else
                fx->ShowEffect(EffectsResource::Road, true, 0.0f);
            fx->ShowEffect(EffectsResource::Wind, true, 0.0f);
        }
        r.BoostSound(true);
    }
    // A new boost replaces the running one, even a longer one: with 4 s left, a 1.5 s pad leaves
    // 1.5 s.
    r.mIsBoost = true;
    mBoostSpeed = s;
    mBoostTime = t;
}

void RacerMotion::SetFly(Runner_Player& r, float h, float t) {
    if (!r.treasure.IsShootTresaureBox) r.RiderStartJump();
    mFlyHeight = h;
    mFlyTime = t;
    r.mIsFlying = true;
    mCurrentFlyTime = 0.0f;
}

void RacerMotion::StopAllEffects(Runner_Player& r) {
    mBoostTime = 0.0f;
    r.mIsBoost = false;
    r.mPowerType = 0;
    if (EffectManager* fx = r.assembly.effectMgr.get()) {
        fx->ShowEffect(EffectsResource::Dash, false, 0.0f);
        fx->ShowEffect(EffectsResource::Road, false, 0.0f);
        fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
    }
    r.BoostSound(false);
    // Height and pitch stay as they are: a dead racer's bike falls by gravity, and Revive zeroes
    // the pitch.
    r.mIsFlying = false;
    mFlyHeight = mFlyTime = mCurrentFlyTime = 0.0f;
}

void RacerMotion::ApplySpeed(Runner_Player& r) {
    // STOP still moves, so the racer rolls on past the finish while UpdateSpeed slows it.
    if (r.state != RunnerState::RACING && r.state != RunnerState::STOP) return;
    const float dt = Time::deltaTime();
    Transform* self = r.transform();
    const Vec3 p = self->position();
    float dx = Lerp(p.x, r.mTargetRoadPosX, dt * 8.0f) - p.x;
    // This step uses the loss as it stood when the frame began; a fresh loss of 10 fades at 5/s
    // and is gone after 2 s.
    const float lost = reduceSpeed;
    if (lost > 0.0f) {
        reduceSpeed = lost - 5.0f * dt;
        if (reduceSpeed < 0.0f) reduceSpeed = 0.0f;
    }
    float dz = (r.speed - lost) * Time::smoothDeltaTime();
    float s = 0.0f;
    const float dx0 = dx, dz0 = dz;
    r.MoveLimit(dx < 0.0f, p, dx, dz, s);
    const float newX = p.x + dx;
    if (dx != dx0) {
        // The target moves to where the racer was held, or the next frame would push against the
        // same bike again.
        r.mTargetRoadPosX = newX;
        r.mTouchSpeed = 0.0f;
    }
    const float newZ = p.z + dz;
    if (dz != dz0) r.speed = s;
    if (newX > 5.8f || r.mTargetRoadPosX < -5.8f) r.mTouchSpeed = 0.0f;

    float y = p.y;
    if (r.mIsFlying) {
        mCurrentFlyTime += dt;
        bool landed = false;
        FlyStep(r, y, landed);
        if (landed) {
            if (!r.treasure.IsShootTresaureBox) r.RiderEndJump();
            r.mIsFlying = false;
        }
    }
    self->setLocalEulerAngles({mPitch, 0.0f, 0.0f});
    self->setPosition({newX, y, newZ});
}

// The height rises over the first half of T and falls over the second. With H 12 and T 1.5 it is
// 10.5 at 0.375 s, 12 at 0.75 s and 10.5 again at 1.125 s. The pitch nears -25 degrees in the
// first quarter, is held through the second and returns to 0 on the way down.
void RacerMotion::FlyStep(Runner_Player& r, float& y, bool& landed) {
    const float T = mFlyTime, H = mFlyHeight, t = mCurrentFlyTime;
    const bool shot = r.treasure.IsShootTresaureBox;  // the shot keeps the rider's jump poses out
    landed = false;
    if (t < T / 4.0f) {
        y = easing::CubicOut(t, 0.0f, H, T / 2.0f);
        mPitch = easing::ExpoOut(t, 0.0f, -25.0f, T / 2.0f);
        if (!shot) r.RiderLoopJump();
    } else if (t < T / 2.0f) {
        y = easing::CubicOut(t, 0.0f, H, T / 2.0f);
    } else if (t < T) {
        y = H - easing::CubicIn(t - T / 2.0f, 0.0f, H, T / 2.0f);
        mPitch = -25.0f - easing::CubicIn(t - T / 2.0f, 0.0f, -25.0f, T / 2.0f);
        if (!shot) r.RiderLoopJump();
    } else {
        y = 0.0f;
        mPitch = 0.0f;
        landed = true;
    }
}

void RacerMotion::MoveLimit(Runner_Player& r, bool left, const Vec3& pos, float& x, float& z, float& s) {
    // Bumping only matters in races with opponents on the road.
    if (RunManager::IsBossLevel() || RunManager::IsDiamondLevel()) return;
    RunManager* rm = RunManager::get();
    if (!rm) return;
    const float cx = r.ColliderX, cy = r.ColliderY, cz = r.ColliderZ;
    // x and z are cut in place, so each AI racer is tested against the step the earlier ones left.
    for (const auto& handle : rm->AIPlayers) {
        Runner_Player* ai = handle.get();
        if (!ai || ai->state == RunnerState::DEAD || !ai->gameObject()->activeInHierarchy()) continue;
        const Vec3 ap = ai->transform()->position();
        if (!RectsOverlap(pos.x + x, pos.z + z, cx, cz, ap.x, ap.z, ai->ColliderX, ai->ColliderZ)) continue;
        if (std::fabs(pos.y - ap.y) > (cy + ai->ColliderY) / 2.0f) return;
        const float userLeft = pos.x - cx / 2.0f, userRight = pos.x + cx / 2.0f;
        const float aiLeft = ap.x - ai->ColliderX / 2.0f, aiRight = ap.x + ai->ColliderX / 2.0f;
        if (x != 0.0f) {
            if (left) {
                // Both distances are negative when moving left. With the user's left edge at 1.0,
                // the AI's right edge at 0.9 and x at -0.3, g is -0.1 and the step ends with the
                // edges touching. Edges that already overlap give 0, no step.
                const float g = std::min(aiRight - userLeft, 0.0f);
                if (g > x) x = g;
            } else {
                const float g = std::max(aiLeft - userRight, 0.0f);
                if (g < x) x = g;
            }
            ai->PushedSideways();
        }
        // Any overlap across the road counts, not only the user's centre line inside the
        // AI's width: a boosting bike must not ride through the corner of one ahead.
        if (userRight > aiLeft && userLeft < aiRight && ap.z > pos.z) {
            // The user's front is taken one whole ColliderZ ahead of its position. At z 10 with a
            // length of 2, an AI rear edge at 12.5 leaves a step of 0.5; a front already past that
            // edge leaves 0.
            const float g = std::max((ap.z - ai->ColliderZ / 2.0f) - (pos.z + cz), 0.0f);
            if (g < z) {
                z = g;
                s = ai->speed;
                // Started only from zero, so touching again during the fade does not restart the
                // loss.
                if (reduceSpeed == 0.0f) reduceSpeed = 10.0f;
            }
        }
        const bool kicks = ai->weapon && ai->weapon->actions == "Kick";
        if (!kicks)
            if (SoundManager* snd = ai->assembly.soundMgr.get()) snd->PlayHited(ai->IsMale(), SoundResource::HIT1);
        if (EffectManager* fx = ai->assembly.effectMgr.get())
            fx->ShowEffect(EffectManager::MotoCrash, true, 0.3f, (pos + ap) * 0.5f);
    }
}

void RacerMotion::UpdateGraphics(Runner_Player& r) {
    if (Transform* b = r.assembly.body.get()) b->setLocalEulerAngles({0.0f, 0.0f, -15.0f * r.carSteer});
    // Resetting the index to -1 ends the chain, so the next lean starts a new mark and is not
    // joined to the old one across the gap.
    if (std::fabs(r.carSteer) > 0.001f && !r.mIsFlying)
        r.OnWheelGrounded(r.transform()->position());
    else
        lastSkidmark = -1;
    for (Transform* w : {r.assembly.wheelF.get(), r.assembly.wheelB.get()})
        if (w) w->Rotate({r.speed, 0.0f, 0.0f});
}

void RacerMotion::AddSkidMark(const Vec3& hitpoint) {
    // Marks are spaced by at least 0.02 s, except that a new chain starts at once; the returned
    // index links the next mark to this one.
    if (skidmarkTime < 0.02f && lastSkidmark != -1) {
        skidmarkTime += Time::deltaTime();
        return;
    }
    skidmarkTime = 0.0f;
    if (SkidMarks* marks = skidmarks.get()) lastSkidmark = marks->AddSkidMark(hitpoint, kVec3Up, 10.0f, lastSkidmark);
}

}  // namespace kr
