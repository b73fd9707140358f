#pragma once
// What the physics world keeps per collider and per body. Internal to the physics module.
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/types.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace kr {

class Collider;
class Rigidbody;

// Keeps a copy of the transform's world matrix with its change count.
template <typename State>
void Remember(State& st, const Transform* t) {
    st.lastWorld = t->localToWorldMatrix();
    st.lastChange = t->changeCount();
    st.lastKnown = true;
}

// Nothing moved the transform since its matrix was remembered.
template <typename State>
bool Unchanged(const State& st, const Transform* t) {
    return st.lastKnown && st.lastChange == t->changeCount();
}

// Set in a standalone trigger object's user index: the pair filter keeps triggers out of
// the contact solver, and queries can skip them.
inline constexpr int kTriggerObjectFlag = 1;

struct ColliderState {
    bool registered = false;
    // Owned here; a solid collider of a body lends it to the body's compound.
    std::unique_ptr<btConvexShape> shape;
    Vec3 shapeScale{0, 0, 0};
    // Static colliders and every trigger stand alone in the world.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;  // the body it moves with, or null
    bool boundAsTrigger = false;
    // Where it sat in the hierarchy when bound: a new parent or root may mean a new body.
    const void* parent = nullptr;
    const void* root = nullptr;
    int layer = kDefaultLayer;
    Mat4 lastWorld{0.0f};
    uint32_t lastChange = 0;  // the transform's change count when lastWorld was taken
    bool lastKnown = false;   // lastWorld and lastChange are set
    btTransform pose = btTransform::getIdentity();  // the shape's world pose
    btTransform sweepFrom = btTransform::getIdentity();
    bool sweepValid = false;  // false right after joining or a teleport
    // A standalone shape: where it stood when its broadphase box was last set.
    btVector3 boxOrigin{0, 0, 0};
    bool boxKnown = false;
    // Trigger queries (see CollectTouches): the pose at the last one; fresh after joining or
    // a change of layer or body, when nothing known about its touches can be trusted.
    btTransform queryPose = btTransform::getIdentity();
    bool queryFresh = true;
    bool queryMoved = true;   // this step: fresh or moved since the last step
    bool mustQuery = false;   // this step: its own contact query runs
    uint64_t contactSeq = 0;  // where its contact query stands in the step's order
};

struct BodyState {
    bool registered = false;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> solids;    // children of the compound, in child order
    std::vector<Collider*> triggers;  // standalone triggers that ride on this body
    bool kinematic = false;
    Mat4 lastWorld{0.0f};
    uint32_t lastChange = 0;
    bool lastKnown = false;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    bool childPosesDirty = true;
    uint64_t contactSeq = 0;  // of the compound's contact query
    float stillStep = 0.0f;   // out of the world: the step its still velocity was worked out for
    // Out of the world and kinematic: where its last step's motion started and how long the
    // step was. The velocity it gives is worked out only when asked for (SettleMotion).
    btTransform motionFrom = btTransform::getIdentity();
    float motionStep = 0.0f;
    bool motionPending = false;
};

// The velocities of a kinematic body's last step, worked out as the world would have at
// the step (from its pose before the step to its pose then).
inline void SettleMotion(BodyState& st) {
    if (!st.motionPending) return;
    st.motionPending = false;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(st.motionFrom, st.rb->getInterpolationWorldTransform(), st.motionStep, linear,
                                       angular);
    st.rb->setLinearVelocity(linear);
    st.rb->setAngularVelocity(angular);
    st.rb->setInterpolationLinearVelocity(linear);
    st.rb->setInterpolationAngularVelocity(angular);
}

}  // namespace kr

namespace kr {

// The collider a query struck: a compound's child carries its collider in the child shape.
inline Collider* ColliderFromHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* s = o->getCollisionShape();
    if (s->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(s);
        int i = info ? info->m_triangleIndex : -1;
        if (i < 0 || i >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
    }
    return static_cast<Collider*>(s->getUserPointer());
}

// Bullet multiplies the two frictions of a contact, so each shape gets the root of
// kContactFriction.
inline const float kShapeFriction = std::sqrt(kContactFriction);

// Contact points further apart than this are near misses, not overlaps.
inline constexpr float kTouchTolerance = 1e-4f;

}  // namespace kr
