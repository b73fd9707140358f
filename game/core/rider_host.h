#pragma once
// RiderHost: what the rider controller and the weapon manager need from their racer.
// The racer component (Runner_Player) implements it, so BikerLogic::Setup(animator, this)
// takes the racer directly; tests use a small stand-in.
#include <string>

namespace kr {

class Component;
class StoreObject;
class Transform;
class WeaponManager;

class RiderHost {
public:
    virtual ~RiderHost() = default;

    // The racer's component; the controllers keep a handle to it and stop using the host
    // once it is destroyed.
    virtual Component* RiderHostComponent() = 0;
    // The user's racer logs its rider's actions and aims; AI riders do neither.
    virtual bool RiderIsUser() const = 0;
    // Steering (-1 ... 1) and speed (units per second) drive the lean and speed-up blend.
    virtual float RiderSteer() const = 0;
    virtual float RiderSpeed() const = 0;
    // The weapon in use (the rocket launcher while IsRock) and the racer's own weapon.
    virtual const StoreObject* RiderWeapon() const = 0;
    virtual bool RiderIsRock() const = 0;
    virtual WeaponManager* RiderWeaponManager() = 0;

    // Racer reactions the controller triggers.
    virtual void RiderChangeHand(bool left) = 0;
    virtual void RiderActionEnd(const std::string& from, const std::string& current) = 0;
    virtual void RiderShowWeaponEffect() {}
    virtual void RiderPlayWeaponWave() {}
    // A be-hit animation finished: the chase camera gives its small shake.
    virtual void RiderHitFinished() {}
    // Hurt voices: blood decides between the dying and the hurt voice, gender picks the set.
    virtual int RiderBlood() const { return 1; }
    virtual bool RiderIsMale() const { return true; }
    // hitClip: 0 HIT1 (kicked), 1 HIT2 (dying), 2 HIT3 (group weapon), 3 HIT4 (others).
    virtual void RiderPlayHited(bool /*man*/, int /*hitClip*/) {}
};

}  // namespace kr
