// The racer's side of its rider: calls into the rider's animation controller, and what the
// rider controller asks of the racer.
#include "engine/physics/collider.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/race/runner_player.h"
#include "game/rider/biker_logic.h"
#include "game/rider/weapon_manager.h"

namespace kr {

// Like the other Rider calls below, this does nothing when the racer has no rider controller, so
// callers needn't check for one.
void Runner_Player::RiderSetStart(bool start) {
    if (BikerLogic* b = bikerLogic.get()) b->SetStart(start);
}
void Runner_Player::RiderStartJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetStartJump();
}
// FlyStep calls this on every step of the first and third stretches of a jump, not just once.
void Runner_Player::RiderLoopJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetLoopJump();
}
void Runner_Player::RiderEndJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetEndJump();
}
// SetBeHit takes the side before the action, the reverse of the order here.
void Runner_Player::RiderBeHit(const std::string& action, bool left, bool sound) {
    if (BikerLogic* b = bikerLogic.get()) b->SetBeHit(left, action, sound);
}
// The rider controller throws the ragdoll (or tumbles the figure) and puts it back.
void Runner_Player::RiderOnDead() {
    if (BikerLogic* b = bikerLogic.get()) b->OnDead();
}
void Runner_Player::RiderRevive() {
    if (BikerLogic* b = bikerLogic.get()) b->Revive();
}

// Gives the figure's position rather than the racer's, since OnDead has parted the two. On false,
// at is left untouched.
bool Runner_Player::FxFallenRider(Vec3& at) const {
    const BikerLogic* b = bikerLogic.get();
    if (state != RunnerState::DEAD || !b) return false;
    at = b->FigurePosition();
    return true;
}

// Answers only for a death by crash, as AddBlood clears isCrashCar. A truck without a collider
// gives a box of no size at its position, so lo and hi are equal; on false neither is written.
bool Runner_Player::FxCrashedInto(Vec3& lo, Vec3& hi) const {
    const Transform* truck = crashedInto.get();
    if (state != RunnerState::DEAD || !isCrashCar || !truck) return false;
    const Collider* shape = truck->GetComponent<Collider>();
    const Aabb box = shape ? shape->bounds() : Aabb{truck->position(), truck->position()};
    lo = box.min;
    hi = box.max;
    return true;
}

const Transform* Runner_Player::FxRiderModel() const {
    const GameObject* model = assembly.objRider.get();
    return model ? model->transform() : nullptr;
}

// May return null, so the caller has to check.
WeaponManager* Runner_Player::RiderWeaponManager() { return assembly.weaponMgr.get(); }

// Needs both managers: the weapon manager names the effect and the effect manager shows it.
void Runner_Player::RiderShowWeaponEffect() {
    if (EffectManager* fx = assembly.effectMgr.get())
        if (WeaponManager* wm = assembly.weaponMgr.get()) fx->ShowWeaponEffect(wm->WeaponEffect());
}

void Runner_Player::RiderPlayWeaponWave() {
    if (SoundManager* snd = assembly.soundMgr.get()) snd->PlayWeaponWave();
}

void Runner_Player::ProjectileRacerBeHit(bool left, const std::string& reaction) { RiderBeHit(reaction, left, true); }

}  // namespace kr
