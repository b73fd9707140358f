#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) move as one body.
//
// A dynamic body is moved by the physics step (gravity, forces, contacts) and the step
// writes its pose back to the transform. A kinematic body is moved by game code, through
// its transform or MovePosition/MoveRotation; it pushes dynamic bodies and fires triggers
// but nothing pushes it. The flag can be switched at any time.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/force_mode.h"

class btRigidBody;

namespace kr {

struct BodyState;

// Axes a body may not move along or turn about.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
    KR_COMPONENT(Rigidbody)

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Linear and angular drag: the share of velocity lost per second, roughly.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);

    // World units per second; radians per second about each world axis.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // Forces act about the body's origin (its object's position).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose: where the next step will put it when a move is pending.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body at the next physics step (kinematic bodies sweep there, so they fire
    // every trigger on the way).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = kFreezeNone;
    // Velocities kept while the body is out of the world (disabled or not yet awake).
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngularVelocity_{0, 0, 0};
    std::unique_ptr<BodyState> state_;
    btRigidBody* live() const;
};

}  // namespace kr
