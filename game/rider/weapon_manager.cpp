/*
 * Keeps one racer's attack state between frames: the drawn action, the time left before the next
 * shot, the trail objects and the muzzles. Setup has to run first; until then there is no trail or
 * muzzle, and the calls that need one do nothing. RandomAction picks the action that WeaponEffect
 * and UpdateTrails then read, so it comes before both in an attack. WeaponShoot and RocketShoot
 * share Launch for creating the shot. Update lowers the timer that RestCoolTime refills and
 * CoolTime tests.
 */
#include "game/rider/weapon_manager.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/camera_fx/effects_resource.h"
#include "game/core/event_id.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/rider_host.h"
#include "game/core/runner_const.h"
#include "game/data/general_management.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/name_search.h"
#include "game/rider/projectile_script.h"
#include "game/rider/rider_random.h"

namespace kr {

KR_REGISTER_COMPONENT(WeaponManager);

namespace {

// Empty items are dropped, so "a,,b" gives a and b, and an empty string gives an empty list.
// Spaces around a comma stay part of the item.
std::vector<std::string> SplitActions(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

// The raw mHost is handed out only while the component handle still holds, so other methods must
// ask here instead of reading mHost.
RiderHost* WeaponManager::target() const { return mHostComponent ? mHost : nullptr; }

void WeaponManager::Setup(RiderHost* player, const StoreObject* weapon, const StoreObject* rocket, Transform* left,
                          Transform* right) {
    mHost = player;
    mHostComponent = player ? player->RiderHostComponent() : nullptr;
    mWeaponCommon = weapon;
    mWeaponRocket = rocket;
    // A gun must cool down once before its first shot of the race.
    mCurrentCoolTime = weapon ? weapon->coolTime : 0.0f;
    mCurrentAction.clear();
    mTrailL = left ? FindFirstByName(left, "Weapon_Trail") : nullptr;
    mTrailR = right ? FindFirstByName(right, "Weapon_Trail") : nullptr;
    // Trails start switched off; UpdateTrails turns one on when a swing begins.
    if (mTrailL) mTrailL->gameObject()->SetActive(false);
    if (mTrailR) mTrailR->gameObject()->SetActive(false);
    const bool gun = weapon && weapon->attr1 == WeaponData::POWERTYPE_RANGED;
    // A weapon that is not ranged gets no muzzle here, which is what makes WeaponShoot return null
    // for it.
    mSpawnCommon = gun && right ? FindFirstByName(right, "AimTransform") : nullptr;
    mSpawnRocket = right ? FindFirstByName(right, "AimTransformRock") : nullptr;
}

std::string WeaponManager::RandomAction() {
    const std::vector<std::string> actions = SplitActions(mWeaponCommon ? mWeaponCommon->actions : "");
    if (actions.empty()) {
        mCurrentAction.clear();
    } else if (actions.size() == 1) {
        mCurrentAction = actions.front();
    } else {
        // Both bounds are inclusive: three actions draw from 0 to 2, hence the size minus one.
        mCurrentAction = actions[size_t(RiderRandomInt(0, int(actions.size()) - 1))];
    }
    return mCurrentAction;
}

bool WeaponManager::CoolTime() const {
    RiderHost* host = target();
    // Without a host the weapon counts as held, so the timer decides. A host holding anything
    // other than mWeaponCommon is ready at once, whatever time the gun has left.
    const bool ownWeapon = !host || host->RiderWeapon() == mWeaponCommon;
    return !ownWeapon || mCurrentCoolTime <= 0.0f;
}

void WeaponManager::RestCoolTime() {
    RiderHost* host = target();
    // A shot from another weapon, such as the rocket launcher, must not restart the gun's timer.
    if (!mWeaponCommon || (host && host->RiderWeapon() != mWeaponCommon)) return;
    mCurrentCoolTime = mWeaponCommon->coolTime;
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_WEAPON_COOL, true);
}

std::string WeaponManager::WeaponEffect() const {
    return (mWeaponCommon ? mWeaponCommon->prefabName : std::string()) + "_" + mCurrentAction;
}

// Creates the shot at the muzzle and puts it on the missile layer. A missing muzzle, weapon,
// effect resource, record or prefab gives null, and nothing is created.
GameObject* WeaponManager::Launch(Transform* muzzle, const StoreObject* weapon) {
    if (!muzzle || !weapon) return nullptr;
    EffectsResource* fx = EffectsResource::get();
    const EffectsResource::Projectile* p = fx ? fx->WeaponProjectileByName(weapon->prefabName) : nullptr;
    if (!p || !p->Obj) return nullptr;
    GameObject* shot = Instantiate(p->Obj.get(), muzzle->position(), Quat(1, 0, 0, 0));
    shot->setLayer(RunnerConst::LAYER_MISSILE);
    return shot;
}

GameObject* WeaponManager::WeaponShoot(Transform* aim, int power) {
    GameObject* shot = Launch(mSpawnCommon.get(), mWeaponCommon);
    if (!shot) return nullptr;
    if (ProjectileScript* ps = shot->GetComponent<ProjectileScript>()) {
        // Launch has just found this same record, so neither the resource nor the record is
        // checked for null again.
        const float speed = EffectsResource::get()->WeaponProjectileByName(mWeaponCommon->prefabName)->Speed;
        ps->Setup(aim, mSpawnCommon.get(), power, speed, false, true, true, false);
        GeneralManagement::Instance().Vibrate();
    }
    return shot;
}

GameObject* WeaponManager::RocketShoot(Transform* aim, int power, float speed) {
    GameObject* shot = Launch(mSpawnRocket.get(), mWeaponRocket);
    if (!shot) return nullptr;
    if (ProjectileScript* ps = shot->GetComponent<ProjectileScript>()) {
        const float recordSpeed = EffectsResource::get()->WeaponProjectileByName(mWeaponRocket->prefabName)->Speed;
        // The one aim test picks both the speed and the last flag, so the two have to change
        // together.
        ps->Setup(aim, mSpawnRocket.get(), power, aim ? speed : recordSpeed, true, true, true, aim != nullptr);
    }
    return shot;
}

void WeaponManager::Update() {
    // Clamped at zero: 0.01 s left and a frame of 0.016 s give 0, not a negative time. It runs
    // down whichever weapon the racer holds.
    if (mCurrentCoolTime > 0) mCurrentCoolTime = std::max(0.0f, mCurrentCoolTime - Time::deltaTime());
    UpdateTrails();
}

void WeaponManager::UpdateTrails() {
    BikerLogic* logic = mLogic.Get(gameObject());
    if (!logic) return;
    AnimationAttack* attack = mAttack.Get(gameObject());
    const bool swinging = logic->HasAttackClick();
    // CanHit at 3 ends the trail even if the attack click is still set. Without an AnimationAttack
    // the click alone decides.
    const bool windowClosed = attack && attack->CanHit == 3;
    Transform* trail = logic->Left(mCurrentAction) ? mTrailL.get() : mTrailR.get();
    if (!trail) return;
    GameObject* go = trail->gameObject();
    // The activeSelf tests keep SetActive to the frames where the trail really changes.
    if (swinging && !go->activeSelf() && !windowClosed) {
        go->SetActive(true);
    } else if (go->activeSelf() && (!swinging || windowClosed)) {
        go->SetActive(false);
    }
}

}  // namespace kr
