// The movement step: sideways towards the steering target, forwards by speed, limited by
// the AI racers beside and ahead of the user; the jump curve; lean, wheels and skid marks.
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

// Works out a wanted step, lets MoveLimit shorten it, then commits position and pitch together. It
// runs in STOP too, so the bike rolls out while UpdateSpeed eases the speed down.
void Runner_Player::ApplySpeed() {
    if (state != RunnerState::RACING && state != RunnerState::STOP) return;
    const float dt = Time::deltaTime();
    const Vec3 p = transform()->position();
    // Covers a share of the remaining gap: at dt 0.02 that is 16 percent, so a target 2 units away
    // gives a step of 0.32.
    float dx = Lerp(p.x, mTargetRoadPosX, dt * 8.0f) - p.x;
    // The old value slows this frame and the lowered one the next. At 5 per second, the penalty of
    // 10 set by MoveLimit wears off in two seconds.
    const float r = reduceSpeed;
    if (r > 0.0f) {
        reduceSpeed = r - 5.0f * dt;
        if (reduceSpeed < 0.0f) reduceSpeed = 0.0f;
    }
    float dz = (speed - r) * Time::smoothDeltaTime();
    float s = 0.0f;
    const float dx0 = dx, dz0 = dz;
    MoveLimit(dx < 0.0f, p, dx, dz, s);
    const float newX = p.x + dx;
    // A blocked sideways move becomes the new target, so the bike stops pressing against its
    // neighbour.
    if (dx != dx0) {
        mTargetRoadPosX = newX;
        mTouchSpeed = 0.0f;
    }
    const float newZ = p.z + dz;
    // s holds a speed only when MoveLimit has cut dz, so it is read only then. The user drops to
    // the pace of the racer ahead.
    if (dz != dz0) speed = s;
    if (newX > 5.8f || mTargetRoadPosX < -5.8f) mTouchSpeed = 0.0f;

    float y = p.y;
    if (mIsFlying) {
        mCurrentFlyTime += dt;
        bool landed = false;
        FlyStep(y, mPitch, landed);
        if (landed) {
            if (!IsShootTresaureBox) RiderEndJump();
            mIsFlying = false;
        }
    }
    transform()->setLocalEulerAngles({mPitch, 0.0f, 0.0f});
    transform()->setPosition({newX, y, newZ});
}

// The rise takes the first half of mFlyTime and the fall the second, and both give H at the
// middle, so the curve has no jump. With T 2 and H 4, y is 3.5 at t 0.5, 4 at t 1 and 3.5 again at
// t 1.5. Pitch stays as it was in the second quarter, then returns to 0.
void Runner_Player::FlyStep(float& y, float& pitch, bool& landed) {
    const float T = mFlyTime, H = mFlyHeight, t = mCurrentFlyTime;
    landed = false;
    if (t < T / 4.0f) {
        y = easing::CubicOut(t, 0.0f, H, T / 2.0f);
        pitch = easing::ExpoOut(t, 0.0f, -25.0f, T / 2.0f);
        if (!IsShootTresaureBox) RiderLoopJump();
    } else if (t < T / 2.0f) {
        y = easing::CubicOut(t, 0.0f, H, T / 2.0f);
    } else if (t < T) {
        y = H - easing::CubicIn(t - T / 2.0f, 0.0f, H, T / 2.0f);
        pitch = -25.0f - easing::CubicIn(t - T / 2.0f, 0.0f, -25.0f, T / 2.0f);
        if (!IsShootTresaureBox) RiderLoopJump();
    } else {
        y = 0.0f;
        pitch = 0.0f;
        landed = true;
    }
}

// x and z come in as the wanted step and go out shortened; s is written only when z is cut.
// Overlap is tested at the place the step would lead to, but the gaps are measured from the
// present position.
void Runner_Player::MoveLimit(bool left, const Vec3& pos, float& x, float& z, float& s) {
    // Bumping only matters in races with opponents on the road.
    if (RunManager::IsBossLevel() || RunManager::IsDiamondLevel()) return;
    RunManager* rm = RunManager::get();
    if (!rm) return;
    for (const auto& handle : rm->AIPlayers) {
        Runner_Player* ai = handle.get();
        if (!ai || ai->state == RunnerState::DEAD || !ai->gameObject()->activeInHierarchy()) continue;
        const Vec3 ap = ai->transform()->position();
        if (!RectsOverlap(pos.x + x, pos.z + z, ColliderX, ColliderZ, ap.x, ap.z, ai->ColliderX, ai->ColliderZ))
            continue;
        if (std::fabs(pos.y - ap.y) > (ColliderY + ai->ColliderY) / 2.0f) return;
        const float userLeft = pos.x - ColliderX / 2.0f, userRight = pos.x + ColliderX / 2.0f;
        const float aiLeft = ap.x - ai->ColliderX / 2.0f, aiRight = ap.x + ai->ColliderX / 2.0f;
        if (x != 0.0f) {
            if (left) {
                // The room left is negative or zero on this side: with the user's left edge at
                // -0.4 and the AI's right edge at -0.5, a step of -0.3 is cut to -0.1. Edges that
                // already overlap leave no room at all.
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
            const float g = std::max((ap.z - ai->ColliderZ / 2.0f) - (pos.z + ColliderZ), 0.0f);
            // z is only ever lowered, so among several racers ahead the tightest gap wins, and s
            // is the speed of that one.
            if (g < z) {
                z = g;
                s = ai->speed;
                // Set only from zero, so lasting contact doesn't renew the penalty on every frame.
                if (reduceSpeed == 0.0f) reduceSpeed = 10.0f;
            }
        }
        const bool kicks = ai->weapon && ai->weapon->actions == "Kick";
        if (!kicks)
            if (SoundManager* snd = ai->soundMgr.get()) snd->PlayHited(ai->IsMale(), SoundResource::HIT1);
        if (EffectManager* fx = ai->effectMgr.get())
            fx->ShowEffect(EffectManager::MotoCrash, true, 0.3f, (pos + ap) * 0.5f);
    }
}

void Runner_Player::UpdateGraphics() {
    if (Transform* b = body.get()) b->setLocalEulerAngles({0.0f, 0.0f, -15.0f * carSteer});
    // Marks are laid only while steering on the ground. Otherwise -1 breaks the trail, so the next
    // mark isn't joined to the old one across the gap.
    if (std::fabs(carSteer) > 0.001f && !mIsFlying)
        OnWheelGrounded(transform()->position());
    else
        lastSkidmark = -1;
    for (Transform* w : {wheelF.get(), wheelB.get()})
        if (w) w->Rotate({speed, 0.0f, 0.0f});
}

void Runner_Player::OnWheelGrounded(const Vec3& hitpoint) {
    // At most one mark per 0.02 seconds, except that a new trail starts at once because
    // lastSkidmark is -1.
    if (skidmarkTime < 0.02f && lastSkidmark != -1) {
        skidmarkTime += Time::deltaTime();
        return;
    }
    skidmarkTime = 0.0f;
    if (SkidMarks* marks = skidmarks.get()) lastSkidmark = marks->AddSkidMark(hitpoint, kVec3Up, 10.0f, lastSkidmark);
}

}  // namespace kr
