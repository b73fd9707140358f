#pragma once
// Collider: a shape on a game object, solid or a trigger. The base of BoxCollider and
// SphereCollider.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor; without
// one it is static. The transform's position, rotation and scale carry the shape; moving the
// transform moves the collider at the next physics step (or the next cast).
//
// Triggers: when a collider first overlaps a trigger (one of the two is a trigger, at least
// one has a Rigidbody, and their layers collide), every component of both objects gets
// OnTriggerEnter(other), once per overlap. A collider on a child of a body also reports to
// the components of the body's object. A disabled or destroyed collider leaves the world at
// once and reports nothing more.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/aabb.h"

class btConvexShape;

namespace kr {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The shape's box in world space, as the transform places it now.
    virtual Aabb bounds() const = 0;

    // The shape for the world, its dimensions multiplied by the transform's scale.
    virtual std::unique_ptr<btConvexShape> CreateShape(const Vec3& scale) const = 0;

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    Collider(const Collider& other);
    // The shape's dimensions changed: it is rebuilt before the next step or cast.
    void ShapeChanged();
    // World placement of a local box (centre and half size) under the transform.
    Aabb WorldBox(const Vec3& localCenter, const Vec3& localHalfSize) const;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    std::unique_ptr<ColliderState> state_;
};

}  // namespace kr
