// Blood, death and the user's revive.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/camera_fx/camera_follow.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/general_management.h"
#include "game/data/motor_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

// Only the user's racer takes its motor's power at the start, so an AI racer never is.
bool Runner_Player::IsInvincible() const {
    // Both parts are needed: the power type counts only while the boost runs, and UpdateSpeed and
    // StopAllEffects clear the two together.
    return mIsBoost && mPowerType == MotorData::POWERTYPE_INVINCIBLE;
}

// Takes a signed change, negative for damage, and ignores it outside RACING, so a dead racer can't
// die twice. Blood has a floor of 0 but no ceiling here: 30 with -40 gives 0 and death.
void Runner_Player::AddBlood(int num) {
    if (state != RunnerState::RACING) return;
    if (IsInvincible()) return;
    blood += num;
    const bool died = blood <= 0;
    if (died) {
        blood = 0;
        // Death by lost blood is no crash. Clearing the flag before the switch to DEAD keeps
        // FxCrashedInto from reporting a truck.
        isCrashCar = false;
        Log::Info("race: {} is down at {:.2f} s", gameObject()->name(), Time::time());
        SwitchState(RunnerState::DEAD);
    }
    OnBloodChanged(died);
}

void Runner_Player::OnBloodChanged(bool /*died*/) { GeneralManagement::Instance().Vibrate(); }

void Runner_Player::OnDead() {
    // Has to come before the view change below, because closing the box switches to the racing
    // view and would otherwise replace the death view.
    ShootTreasureBoxFinished();
    HideRaceCard(true);
    StopAllEffects();
    if (CameraFollow* cam = CameraFollow::get())
        SwitchViewPoint2(RunManager::IsBossLevel() ? cam->deadBossViewPoint : cam->deadViewPoint, false);
    // The rider falls off: it leaves the bike where it is, a little raised.
    if (GameObject* model = objRider.get()) {
        // The position is read before the model leaves its parent and written back after it, so
        // the figure starts from where the bike was.
        const Vec3 at = model->transform()->position();
        model->transform()->SetParent(nullptr, true);
        model->transform()->setPosition(at + kVec3Up);
    }
    RiderOnDead();
    // The bike tumbles away.
    if (GameObject* m = objMoto.get())
        for (BoxCollider* c : m->GetComponentsInChildren<BoxCollider>(true)) c->setIsTrigger(false);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        const Transform* t = transform();
        // The push acts on a point behind the bike's position rather than on the position itself,
        // so it turns the bike over as well as throwing it forward, up and to the right.
        rb->AddForceAtPosition(t->forward() * 7.0f + kVec3Up * 10.0f + t->right() * 5.0f,
                               t->position() - t->forward(), ForceMode::Impulse);
    }
}

// Undoes OnDead piece by piece: triggers, rigidbody, rider, weapons, steering and view. The racer
// ends in IDLE, where UpdateSpeed holds its speed at 0.
void Runner_Player::Revive() {
    blood = savedBlood;
    if (GameObject* m = objMoto.get())
        for (BoxCollider* c : m->GetComponentsInChildren<BoxCollider>(true)) c->setIsTrigger(true);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->setVelocity(kVec3Zero);
        rb->setAngularVelocity(kVec3Zero);
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
    }
    const Vec3 p = transform()->position();
    // Back to the middle of the road at ground height, 10 units before the place of death: z 250
    // becomes 240. ApplySpeed leaves y alone outside a jump, so the height must be set here.
    transform()->SetPositionAndRotation({0.0f, 0.0f, p.z - 10.0f}, kQuatIdentity);
    mPitch = 0.0f;
    // Put the fallen rider back on the bike.
    if (GameObject* model = objRider.get(); model && player) {
        model->transform()->SetParent(player.get(), false);
        model->transform()->SetLocalPositionAndRotation(kVec3Zero, kQuatIdentity);
    }
    RiderRevive();
    for (GameObject* w : {leftWeapon.get(), rightWeapon.get(), rockWeapon.get()})
        if (w) w->transform()->SetLocalPositionAndRotation(kVec3Zero, kQuatIdentity);
    SwitchState(RunnerState::IDLE);
    mTouchDirectionChangeTime = 0.0f;
    mTouchSpeed = 0.0f;
    // The old steering target would pull the bike off the middle again as soon as ApplySpeed runs.
    mTargetRoadPosX = 0.0f;
    carSteer = 0.0f;
    if (Transform* b = body.get()) b->setLocalRotation(kQuatIdentity);
    EnableHair(false);
    if (CameraFollow* cam = CameraFollow::get())
        SwitchViewPoint2(RunManager::IsBossLevel() ? cam->racingBossViewPoint : cam->racingCommonViewPoint, true);
}

}  // namespace kr
