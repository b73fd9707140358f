/*
 * Keeps a body's settings and passes calls on to the btRigidBody that PhysicsWorld owns for it
 * while it is registered. A changed setting is stored first, then BodySettingsChanged has the
 * world rebuild the Bullet body from it, or returns at once when the body is not registered.
 * Forces and velocities go through live(), which yields null outside the world. Velocities survive
 * time outside the world in the pending fields: Remove fills them and Add hands them to the next
 * btRigidBody.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"

namespace kr {

KR_REGISTER_COMPONENT(Rigidbody);

namespace {
constexpr float kTinyMass = 0.001f;
}

Rigidbody::Rigidbody() = default;
// A copy has the same settings and no place in the world yet.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      isKinematic_(o.isKinematic_),
      useGravity_(o.useGravity_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_) {}
Rigidbody::~Rigidbody() = default;

btRigidBody* Rigidbody::live() const {
    // Tested again after the flush, since the pointer handed out must match the registration as it
    // stands then.
    if (!state_ || !state_->registered) return nullptr;
    // Make sure the body's colliders are bound before it is pushed around.
    PhysicsWorld::Get().FlushStructure();
    return state_ && state_->registered ? state_->rb.get() : nullptr;
}

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody on \"{}\": mass {} must be above 0; using {}", gameObject() ? gameObject()->name() : "",
                   mass, kTinyMass);
        mass = kTinyMass;
    }
    mass_ = mass;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (state_ && state_->registered) {
        PhysicsWorld::Get().BodySettingsChanged(this);
        // The world's own setGravity loop passes over bodies with useGravity_ off, so this one may
        // hold an older vector; it gets the current one here.
        if (use) state_->rb->setGravity(ToBt(PhysicsWorld::Get().gravity()));
    }
}

void Rigidbody::setDrag(float drag) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values: -0.5
    // gives 0.
    drag_ = std::max(0.0f, drag);
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::setConstraints(int constraints) {
    constraints_ = constraints;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

Vec3 Rigidbody::velocity() const {
    if (!state_ || !state_->registered) return pendingVelocity_;
    // For a kinematic body kept out of the Bullet world, Step only records the motion; the
    // velocity has to be worked out from it before it is read.
    SettleMotion(*state_);
    return FromBt(state_->rb->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    if (btRigidBody* rb = live(); rb && !isKinematic_) {
        rb->setLinearVelocity(ToBt(v));
        rb->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (!state_ || !state_->registered) return pendingAngularVelocity_;
    SettleMotion(*state_);
    return FromBt(state_->rb->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    pendingAngularVelocity_ = w;
    if (btRigidBody* rb = live(); rb && !isKinematic_) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    }
}

// Bullet divides by mass, so the two modes that ignore mass multiply by it first: acceleration 3
// on mass 2 becomes force 6. Forces add up until the next step, impulses change velocity at once:
// on mass 2, a force of 10 over a 0.02 s step adds 0.1, an impulse of 10 adds 5.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* rb = live();
    if (!rb || isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(f); break;
        case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(f * mass_); break;
    }
    rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* rb = live();
    if (!rb || isKinematic_) return;
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes, not a world point. The torque
    // is rel x f: offset (0,1,0) with force (0,0,2) turns the body with (2,0,0).
    btVector3 rel = ToBt(worldPoint) - rb->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rb->applyForce(f, rel); break;
        case ForceMode::Acceleration: rb->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: rb->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb->applyImpulse(f * mass_, rel); break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* rb = live();
    if (!rb || isKinematic_) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: rb->applyTorque(t); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: rb->applyTorqueImpulse(t); break;
    }
    rb->activate(true);
}

Vec3 Rigidbody::position() const {
    // A waiting MovePosition target is reported in place of the transform, so moves built on
    // position() add up within one step.
    if (state_ && state_->movePosition) return *state_->movePosition;
    return transform()->position();
}

Quat Rigidbody::rotation() const {
    if (state_ && state_->moveRotation) return *state_->moveRotation;
    return transform()->rotation();
}

// Outside the world no step would pick the target up, so the transform moves at once. Otherwise
// the target waits for the next step, and a second call before then replaces the first.
void Rigidbody::MovePosition(const Vec3& position) {
    if (!state_ || !state_->registered) {
        transform()->setPosition(position);
        return;
    }
    state_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!state_ || !state_->registered) {
        transform()->setRotation(rotation);
        return;
    }
    state_->moveRotation = rotation;
}

bool Rigidbody::IsSleeping() const {
    if (!state_ || !state_->registered || isKinematic_) return false;
    // A body that has merely become a candidate for sleep still counts as awake.
    return state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = live(); rb && !isKinematic_) rb->activate(true);
}

void Rigidbody::VisitFields(FieldVisitor& f) {
    f.Field("mass", mass_);
    f.Field("isKinematic", isKinematic_);
    f.Field("useGravity", useGravity_);
    f.Field("drag", drag_);
    f.Field("angularDrag", angularDrag_);
    f.Field("constraints", constraints_);
}

// The mass is settled before Add, which builds the Bullet body from the settings straight away.
void Rigidbody::OnEnable() {
    if (!(mass_ > 0.0f)) setMass(mass_);  // logs and repairs a bad value from a file
    PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace kr
