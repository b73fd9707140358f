#pragma once
// WeaponManager: one per racer. Holds the racer's weapon and (for the user) the rocket
// launcher, draws which of the weapon's actions an attack plays, runs the gun's cool time
// and switches the weapon trails on while a swing is in progress.
//
//   auto* wm = racer->AddComponent<WeaponManager>();
//   wm->Setup(racer, weapon, WeaponData::rocket() /* user only */, armLeft, armRight);
//
// Guns and the rocket launcher launch the projectile that the effect resources list for
// their prefabName from the muzzle ("AimTransform" / "AimTransformRock"):
//   wm->WeaponShoot(aimedRacer->transform(), power);
//   wm->RocketShoot(box, power, racer->speed);
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/rider/cached_child.h"

namespace kr {

class AnimationAttack;
class BikerLogic;
class GameObject;
class RiderHost;
class StoreObject;
class Transform;

class WeaponManager final : public Component {
    KR_COMPONENT(WeaponManager)
public:
    WeaponManager() = default;

    void Setup(RiderHost* player, const StoreObject* weapon, const StoreObject* rocket, Transform* left,
               Transform* right);
    void Update() override;

    // Draws the action of a new attack and keeps it as CurrentAction.
    std::string RandomAction();
    const std::string& CurrentAction() const { return mCurrentAction; }
    // True when the racer may attack: it holds the rocket launcher, or the gun has cooled.
    bool CoolTime() const;
    void RestCoolTime();
    // The swing effect's name: "<prefabName>_<action>".
    std::string WeaponEffect() const;
    // One bullet of the racer's gun at aim; nothing without a muzzle or a projectile record.
    GameObject* WeaponShoot(Transform* aim, int power);
    // One rocket at aim: with an aim it spirals at the racer's speed, without one it flies
    // straight at its record's speed.
    GameObject* RocketShoot(Transform* aim, int power, float speed);

    const StoreObject* weaponCommon() const { return mWeaponCommon; }
    const StoreObject* weaponRocket() const { return mWeaponRocket; }
    float currentCoolTime() const { return mCurrentCoolTime; }
    Transform* weaponTrailL() const { return mTrailL.get(); }
    Transform* weaponTrailR() const { return mTrailR.get(); }
    Transform* spawnPositionCommon() const { return mSpawnCommon.get(); }
    Transform* spawnPositionRocket() const { return mSpawnRocket.get(); }
    RiderHost* target() const;

private:
    void UpdateTrails();
    GameObject* Launch(Transform* muzzle, const StoreObject* weapon);

    Handle<Component> mHostComponent;
    RiderHost* mHost = nullptr;
    const StoreObject* mWeaponCommon = nullptr;  // catalogue items live for the whole run
    const StoreObject* mWeaponRocket = nullptr;
    std::string mCurrentAction;
    float mCurrentCoolTime = 0;
    Handle<Transform> mTrailL, mTrailR, mSpawnCommon, mSpawnRocket;
    // The rider's controller and attack clips under this racer, asked every frame.
    CachedChild<BikerLogic> mLogic;
    CachedChild<AnimationAttack> mAttack;
};

}  // namespace kr
