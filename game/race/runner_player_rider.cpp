// The racer's side of its rider: calls into the rider's animation controller, the weapon
// manager and the racer card, and what the rider controller asks of the racer.
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/racer_card.h"
#include "game/rider/weapon_manager.h"

namespace kr {

void Runner_Player::RiderSetStart(bool start) {
    if (BikerLogic* b = bikerLogic.get()) b->SetStart(start);
}
void Runner_Player::RiderStartJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetStartJump();
}
void Runner_Player::RiderLoopJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetLoopJump();
}
void Runner_Player::RiderEndJump() {
    if (BikerLogic* b = bikerLogic.get()) b->SetEndJump();
}
void Runner_Player::RiderChangeWeapon(bool rock) {
    if (BikerLogic* b = bikerLogic.get()) b->ChangeWeapon(rock);
}
void Runner_Player::RiderBeHit(const std::string& action, bool left, bool sound) {
    if (BikerLogic* b = bikerLogic.get()) b->SetBeHit(left, action, sound);
}
// A fallen rider stops animating; a revived one starts again.
// The rider controller throws the ragdoll (or tumbles the figure) and puts it back.
void Runner_Player::RiderOnDead() {
    if (BikerLogic* b = bikerLogic.get()) b->OnDead();
}
void Runner_Player::RiderRevive() {
    if (BikerLogic* b = bikerLogic.get()) b->Revive();
}

void Runner_Player::AttachRiderLogic(GameObject* animatorObject) {
    BikerLogic* logic = animatorObject->GetComponent<BikerLogic>();
    if (!logic) logic = animatorObject->AddComponent<BikerLogic>();
    bikerLogic = logic;
    logic->Setup(animatorObject->GetComponent<Animator>(), this);
}

void Runner_Player::AttachWeaponManager() {
    WeaponManager* mgr = GetComponent<WeaponManager>();
    if (!mgr) mgr = gameObject()->AddComponent<WeaponManager>();
    weaponMgr = mgr;
    mgr->Setup(this, weapon, RocketLauncher(), playerArmLeft.get(), playerArmRight.get());
    bikerAttack = GetComponentInChildren<AnimationAttack>(true);
    if (AnimationAttack* a = bikerAttack.get()) a->SetTarget(this);
}

void Runner_Player::ShowCardPlace(int position) {
    HideRaceCard(false);
    if (RacerCard* rc = racerCard.get()) rc->SetPlayerPostion(position);
}

WeaponManager* Runner_Player::RiderWeaponManager() { return weaponMgr.get(); }

void Runner_Player::RiderShowWeaponEffect() {
    if (EffectManager* fx = effectMgr.get())
        if (WeaponManager* wm = weaponMgr.get()) fx->ShowWeaponEffect(wm->WeaponEffect());
}

void Runner_Player::RiderPlayWeaponWave() {
    if (SoundManager* snd = soundMgr.get()) snd->PlayWeaponWave();
}

void Runner_Player::ProjectileRacerBeHit(bool left, const std::string& reaction) {
    if (BikerLogic* logic = bikerLogic.get()) logic->SetBeHit(left, reaction, true);
}

void Runner_Player::ActionEnd(const std::string& from, const std::string& /*current*/) {
    if (AnimationAttack* a = bikerAttack.get()) a->Reset();
    if (from.rfind("Shoot", 0) != 0) return;
    if (from == "Shoot6") {
        // The rocket has left: the normal weapon comes back.
        ChangeWeapon(false);
        if (RunManager::IsBossLevel())
            HideWeapon();
        else
            ChangeHand(false);
    } else if (!IsRock && weapon) {
        if (SoundManager* snd = soundMgr.get()) snd->PlayWeaponReload(weapon->prefabName);
    }
}

}  // namespace kr
