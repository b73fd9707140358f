/*
 * Reads the first finger and turns it into steering. Update moves the racer's target position and
 * keeps the finger speed and a hold timer; RacerMotion reads the timer to choose the speed and the
 * target to step sideways. UpdateCarSteer smooths the finger speed into carSteer, which tilts the
 * body.
 */
#include "game/race/racer_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

void RacerTouch::Update(Runner_Player& r) {
    const float dt = Time::deltaTime();
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                // A hold starts from 0 again: after 5 s without a finger the timer stands at -5,
                // and the speed model needs it above 0.
                mTouchPressTime = 0.0f;
                mTouchDirectionChangeTime = 0.0f;
                if (r.treasure.IsShootTresaureBox) r.ShootTreasureBoxClicked();
                break;
            case TouchPhase::Moved: {
                mTouchPressTime += dt;
                const float dx = touch.deltaPosition.x;
                // Skips frames with no real sideways movement, and a dt of 0, which the next line
                // divides by.
                if (std::fabs(dx) <= 0.0001f || dt <= 0.0f) break;
                r.mTouchSpeed = dx / dt * RunManager::sensitivityValue;
                if (dx * mTouchMoveDirection < 0.0f)
                    mTouchDirectionChangeTime = 0.0f;
                else
                    mTouchDirectionChangeTime += dt;
                mTouchMoveDirection = dx;
                const float width = float(std::max(1, Input::screenSize().x));
                r.mTargetRoadPosX = Clamp(r.mTargetRoadPosX + r.TouchSpeed() * dx / width, -Runner_Player::ROAD_WIDTH,
                                          Runner_Player::ROAD_WIDTH);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                r.mTouchSpeed = 0.0f;
                mTouchPressTime = 0.0f;
                mTouchDirectionChangeTime = 0.0f;
                break;
            case TouchPhase::Stationary:
                mTouchPressTime += dt;
                break;
        }
    } else {
        mTouchPressTime -= dt;
        mTouchDirectionChangeTime = 0.0f;
        r.mTouchSpeed = 0.0f;
    }
    // Comes last to undo any steering done above; keeping the target at the racer's own x avoids a
    // sideways jerk when racing starts.
    if (r.state != Runner_Player::RunnerState::RACING) {
        mTouchDirectionChangeTime = 0.0f;
        r.mTouchSpeed = 0.0f;
        r.mTargetRoadPosX = r.transform()->position().x;
    }
}

float RacerTouch::Gain(float touchSpeed, float rateMin, float rateMax) {
    // With the sign dropped, left and right swipes gain alike; speeds up to 2000 get rateMin, and
    // from 5000 on rateMax.
    const float a = std::fabs(touchSpeed * 0.01f);
    if (a <= 20.0f) return rateMin;
    if (a >= 50.0f) return rateMax;
    return (a - 20.0f) * (rateMax - rateMin) / 30.0f + 20.0f;
}

void RacerTouch::UpdateCarSteer(Runner_Player& r) {
    const float dt = Time::deltaTime();
    float target = 0.0f;
    if (r.state == Runner_Player::RunnerState::RACING)
        target = r.mTouchSpeed;
    else
        r.mTouchSpeed = 0.0f;
    mTouchSpeedCurrent = Lerp(mTouchSpeedCurrent, target, dt * (target != 0.0f ? 5.0f : 10.0f));
    float a = 0.0f;
    // After 0.1 s in one direction the lean target grows with time, 0.5 at 0.5 s and full at 1 s;
    // before that it follows the speed, 300 giving 0.3.
    if (mTouchDirectionChangeTime > 0.1f) {
        a = (mTouchSpeedCurrent > 0.0f ? 1.0f : (mTouchSpeedCurrent < 0.0f ? -1.0f : 0.0f)) * mTouchDirectionChangeTime;
    } else {
        a = mTouchSpeedCurrent * 0.001f;
    }
    a = Clamp(a, -1.0f, 1.0f);
    r.carSteer = Lerp(r.carSteer, a, dt * 10.0f);
}

}  // namespace kr
