#pragma once
// FxRacer: the little the camera, effects and sounds need to know about a racer, so they
// do not depend on the race module above them. Runner_Player implements it:
//
//   class Runner_Player : public Component, public FxRacer {
//       bool FxIsRacing() const override { return state == RunnerState::RACING; }
//       float FxTargetRoadPosX() const override { return mTargetRoadPosX; }
//       const StoreObject* FxWeapon() const override { return weapon; }
//       ...
//   };
//
// A component that is not an FxRacer still works as a camera player or effect target: it
// counts as not racing and carries no weapon.
#include "engine/core/component.h"

namespace kr {

class StoreObject;

class FxRacer {
public:
    virtual ~FxRacer() = default;
    // The racer is in its RACING state.
    virtual bool FxIsRacing() const = 0;
    // The x the racer steers to, in [-6, 6].
    virtual float FxTargetRoadPosX() const = 0;
    // The weapon in use (null when none).
    virtual const StoreObject* FxWeapon() const = 0;
    // Forward speed in units a second, and whether the engine runs (not once the racer is down).
    virtual float FxSpeed() const = 0;
    virtual bool FxEngineRunning() const = 0;
    // Where the rider is once it has fallen off (its thrown figure flies apart from the bike);
    // false while it rides.
    virtual bool FxFallenRider(Vec3& at) const {
        (void)at;
        return false;
    }
    // The corners of the box round the truck the racer died on; false when it is not down
    // from a crash.
    virtual bool FxCrashedInto(Vec3& lo, Vec3& hi) const {
        (void)lo;
        (void)hi;
        return false;
    }
    // The rider's model, which leaves the racer's hierarchy when it falls; null when none.
    virtual const Transform* FxRiderModel() const { return nullptr; }
};

// The racer behind a component, or null when it is not one.
inline const FxRacer* AsFxRacer(const Component* c) { return dynamic_cast<const FxRacer*>(c); }

}  // namespace kr
