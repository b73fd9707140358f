#pragma once
// What a projectile asks of the things it can strike. The racer, the boss and the treasure
// box implement these on a component of their root object, so projectiles (a rider module
// piece, below the race) find them without knowing their classes.
#include <string>

namespace kr {

class Component;
class StoreObject;

// A racer, struck by a bullet or a rocket, or the user's racer whose rocket reached the box.
class ProjectileRacer {
public:
    virtual ~ProjectileRacer() = default;
    // The racer's component; its position decides the side a hit comes from.
    virtual Component* ProjectileRacerComponent() = 0;
    // The racer's own weapon (null when it carries none); its hit reaction is what a racer
    // struck by this one's bullet plays.
    virtual const StoreObject* ProjectileRacerWeapon() const = 0;
    virtual bool ProjectileRacerInvincible() const = 0;
    // Blood changes by delta (a hit is negative).
    virtual void ProjectileRacerAddBlood(int delta) = 0;
    // The rider plays the hit reaction, from the left or the right.
    virtual void ProjectileRacerBeHit(bool left, const std::string& reaction) = 0;
    // The user's rocket reached the treasure box: the shooting view ends.
    virtual void ProjectileRacerBoxReached() = 0;
    // ... and it struck the aimed box: one more box for the mission counter.
    virtual void ProjectileRacerBoxStruck() = 0;
};

// The boss: a user's bullet or rocket that reaches it is one missile hit.
class MissileReceiver {
public:
    virtual ~MissileReceiver() = default;
    virtual void OnMissle() = 0;
};

// The treasure box at the end of a normal level.
class TreasureBoxReceiver {
public:
    virtual ~TreasureBoxReceiver() = default;
    // The user took aim at the box before firing, so the shot counts.
    virtual bool TBoxAimed() const = 0;
    // The box bursts open.
    virtual void StartFire() = 0;
};

}  // namespace kr
