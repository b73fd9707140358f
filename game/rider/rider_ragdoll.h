#pragma once
// RiderRagdoll: the rider's limb bodies (see tools/models/ragdoll.py). At rest every body
// is kinematic and every limb collider off, so nothing under a racer can set off the race's
// triggers. On a death the bodies are freed and thrown; the physics engine has no joints, so
// each step pins every limb back to its joint on the bone above and keeps the figure off the
// road (the road is drawn, not solid).
//
// Layer: the limbs live on kLayer (26), whose collisions with the racer, road-object and
// missile layers (10 to 26) are switched off in the physics layer matrix; only scenery on
// the default layer could stop them. Casts still see them.
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {

class Collider;
class Rigidbody;
class Transform;

class RiderRagdoll {
public:
    static constexpr int kLayer = 26;
    // The first and last race layer the ragdoll ignores (racers up to missiles and itself).
    static constexpr int kFirstIgnored = 10, kLastIgnored = 26;

    // Finds the bodies and colliders under the rider (inactive ones too).
    void Collect(Transform* rider);
    // No live body: a model without a ragdoll.
    bool empty() const;
    const std::vector<Handle<Rigidbody>>& bodies() const { return mBodies; }
    const std::vector<Handle<Collider>>& colliders() const { return mColliders; }
    bool flying() const { return mFlying; }
    // Where the body at the root of the figure (the hips) is; false without one.
    bool RootPosition(Vec3& at) const;

    // Kinematic bodies, colliders off, on the ragdoll layer.
    void Rest();
    // Frees the bodies and throws them: the legs apart sideways, the rest forwards and up.
    // groundY: the road surface under the racer.
    void Fly(float groundY);
    // One physics step of the fall: joints and ground.
    void Step();

    static void IgnoreRaceLayers();

private:
    struct Limb {
        Handle<Rigidbody> body;
        Handle<Rigidbody> parentBody;  // nearest body above, null for the root of the figure
        Vec3 bindLocal{0};              // the bone's place on its parent bone
        Quat bindRotation{1, 0, 0, 0};
    };
    std::vector<Handle<Rigidbody>> mBodies;
    std::vector<Handle<Collider>> mColliders;
    std::vector<Limb> mLimbs;
    bool mFlying = false;
    float mGroundY = 0;
};

}  // namespace kr
