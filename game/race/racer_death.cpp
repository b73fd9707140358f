#include "game/race/racer_death.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/camera_fx/camera_follow.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

void RacerDeath::OnDead(Runner_Player& r) {
    r.ShootTreasureBoxFinished();
    r.HideRaceCard(true);
    r.StopAllEffects();
    if (CameraFollow* cam = CameraFollow::get())
        r.SwitchViewPoint2(RunManager::IsBossLevel() ? cam->deadBossViewPoint : cam->deadViewPoint, false);
    // The rider falls off: it leaves the bike where it is, a little raised.
    if (GameObject* model = r.assembly.objRider.get()) {
        const Vec3 at = model->transform()->position();
        model->transform()->SetParent(nullptr, true);
        model->transform()->setPosition(at + kVec3Up);
    }
    r.RiderOnDead();
    // The bike tumbles away.
    if (GameObject* m = r.assembly.objMoto.get())
        for (BoxCollider* c : m->GetComponentsInChildren<BoxCollider>(true)) c->setIsTrigger(false);
    if (Rigidbody* rb = r.GetComponent<Rigidbody>()) {
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        // The user's bike that rides into a truck stops there (one whose rider is knocked off
        // runs on), so the wreck lies by the crash and a revive starts just short of it.
        if (r.isCrashCar && r.RiderIsUser()) rb->setVelocity(kVec3Zero);
        const Transform* t = r.transform();
        rb->AddForceAtPosition(t->forward() * 7.0f + kVec3Up * 10.0f + t->right() * 5.0f,
                               t->position() - t->forward(), ForceMode::Impulse);
    }
}

void RacerDeath::Revive(Runner_Player& r) {
    r.blood = r.savedBlood;
    if (GameObject* m = r.assembly.objMoto.get())
        for (BoxCollider* c : m->GetComponentsInChildren<BoxCollider>(true)) c->setIsTrigger(true);
    if (Rigidbody* rb = r.GetComponent<Rigidbody>()) {
        rb->setVelocity(kVec3Zero);
        rb->setAngularVelocity(kVec3Zero);
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
    }
    const Vec3 p = r.transform()->position();
    r.transform()->SetPositionAndRotation({0.0f, 0.0f, p.z - 10.0f}, kQuatIdentity);
    r.motion.mPitch = 0.0f;
    // Put the fallen rider back on the bike.
    if (GameObject* model = r.assembly.objRider.get(); model && r.assembly.player) {
        model->transform()->SetParent(r.assembly.player.get(), false);
        model->transform()->SetLocalPositionAndRotation(kVec3Zero, kQuatIdentity);
    }
    r.RiderRevive();
    for (GameObject* w : {r.assembly.leftWeapon.get(), r.assembly.rightWeapon.get(), r.assembly.rockWeapon.get()})
        if (w) w->transform()->SetLocalPositionAndRotation(kVec3Zero, kQuatIdentity);
    r.SwitchState(Runner_Player::RunnerState::IDLE);
    r.touch.mTouchDirectionChangeTime = 0.0f;
    r.mTouchSpeed = 0.0f;
    r.mTargetRoadPosX = 0.0f;
    r.carSteer = 0.0f;
    if (Transform* b = r.assembly.body.get()) b->setLocalRotation(kQuatIdentity);
    r.EnableHair(false);
    if (CameraFollow* cam = CameraFollow::get())
        r.SwitchViewPoint2(RunManager::IsBossLevel() ? cam->racingBossViewPoint : cam->racingCommonViewPoint, true);
}

// The road is drawn, not solid, so nothing else stops the fall.
void RacerDeath::LieOnTheRoad(Runner_Player& r) {
    Rigidbody* rb = r.GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic()) return;
    const Vec3 p = r.transform()->position();
    if (p.y > 0.0f || rb->velocity().y > 0.0f) return;
    rb->setVelocity(kVec3Zero);
    rb->setAngularVelocity(kVec3Zero);
    rb->setIsKinematic(true);
    r.transform()->setPosition({p.x, 0.0f, p.z});
}

}  // namespace kr
