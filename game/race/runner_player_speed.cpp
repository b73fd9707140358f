// The speed model: a one-second run-up to cruising speed, a held finger for a little more,
// boosts that pull to 50 and fall back, and jumps.
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/race/runner_player.h"

namespace kr {

// STOP eases the speed down and IDLE pins it at 0; the remaining states advance mTotalTime, which
// drives the run-up. A running boost returns early, so touch has no say until it ends.
void Runner_Player::UpdateSpeed() {
    const float dt = Time::deltaTime();
    if (state == RunnerState::STOP) {
        speed = Lerp(speed, 0.0f, dt);
        return;
    }
    if (state == RunnerState::IDLE) {
        speed = 0.0f;
        reduceSpeed = 0.0f;
        return;
    }
    mTotalTime += dt;
    if (mIsBoost) {
        mBoostTime -= dt;
        if (mBoostTime > 0.0f) {
            // Closes a share of the gap per step: at dt 0.02 that is a fifth, so 30 heading for 50
            // becomes 34.
            speed = Lerp(speed, mBoostSpeed, dt * 10.0f);
        } else {
            // The time is zero or just below here, so the overshoot sets the blend: -0.01 gives
            // 0.02. The boost then ends in the same step, or in the next if the time was exactly
            // 0.
            speed = Lerp(speed, mTouchPressTime > 0.0f ? SPEED_MAX : SPEED_IDLE, -2.0f * mBoostTime);
            if (mBoostTime < 0.0f) {
                mBoostTime = 0.0f;
                mIsBoost = false;
                mPowerType = 0;
                if (EffectManager* fx = effectMgr.get()) {
                    fx->ShowEffect(EffectsResource::Road, false, 0.0f);
                    fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
                }
                if (SoundManager* snd = soundMgr.get()) snd->StopBoost();
            }
        }
        return;
    }
    if (speed < SPEED_IDLE) {
        // Computed from the elapsed time, not the present speed, so a bike slowed below SPEED_IDLE
        // after the run-up is back at cruising speed in one step.
        speed = Lerp(0.0f, SPEED_IDLE, mTotalTime / SPEEDTIME_IDLE);
    } else if (mTouchPressTime > 0.0f) {
        if (speed < SPEED_MAX) speed += 10.0f * dt;
    } else if (mTouchPressTime < 0.0f && speed > SPEED_IDLE) {
        // Only a negative mTouchPressTime brings the speed down; at exactly 0 it holds.
        speed -= 10.0f * dt;
    }
}

// A call during a boost replaces speed and time without restarting effects or sound: 1 second left
// and a new 3 gives 3, not 4.
void Runner_Player::SetSpeedUp(float s, float t, bool start) {
    if (!mIsBoost) {
        if (EffectManager* fx = effectMgr.get()) {
            if (start)
                fx->ShowEffect(EffectsResource::Dash, true, t);
            else
                fx->ShowEffect(EffectsResource::Road, true, 0.0f);
            fx->ShowEffect(EffectsResource::Wind, true, 0.0f);
        }
        BoostSound(true);
    }
    mIsBoost = true;
    mBoostSpeed = s;
    mBoostTime = t;
}

void Runner_Player::SetFly(float h, float t) {
    if (!IsShootTresaureBox) RiderStartJump();
    mFlyHeight = h;
    mFlyTime = t;
    mIsFlying = true;
    mCurrentFlyTime = 0.0f;
}

// Cuts a jump short without RiderEndJump and leaves the height as it is; after a death, Revive
// brings the bike down.
void Runner_Player::StopAllEffects() {
    mBoostTime = 0.0f;
    mIsBoost = false;
    mPowerType = 0;
    if (EffectManager* fx = effectMgr.get()) {
        fx->ShowEffect(EffectsResource::Dash, false, 0.0f);
        fx->ShowEffect(EffectsResource::Road, false, 0.0f);
        fx->ShowEffect(EffectsResource::Wind, false, 0.0f);
    }
    BoostSound(false);
    mIsFlying = false;
    mFlyHeight = mFlyTime = mCurrentFlyTime = 0.0f;
}

void Runner_Player::BoostSound(bool on) {
    SoundManager* snd = soundMgr.get();
    if (!snd) return;
    if (on)
        snd->PlayBoost();
    else
        snd->StopBoost();
}

}  // namespace kr
