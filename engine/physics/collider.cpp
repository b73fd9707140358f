/*
 * Ties a collider's settings and its enabled state to the physics world. Enabling adds it,
 * disabling removes it, and a setter that really changes a value reports through ShapeChanged. The
 * body lookup prefers what the world recorded at binding and otherwise walks up the transforms.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {

Collider::Collider() = default;
// A copy has the same shape settings and no place in the world yet.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}
Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The recorded body is used while parent and root match those seen at binding; after
    // reparenting the walk below decides.
    if (state_ && state_->registered && state_->parent == transform()->parent() && state_->root == transform()->root())
        return state_->body;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->enabled()) return b;
    return nullptr;
}

void Collider::ShapeChanged() { PhysicsWorld::Get().ShapeChanged(this); }

Aabb Collider::WorldBox(const Vec3& localCenter, const Vec3& localHalfSize) const {
    const Mat4& m = transform()->localToWorldMatrix();
    Vec3 c = Vec3(m * Vec4(localCenter, 1.0f));
    Vec3 e(0.0f);
    // Absolute values add up each local axis's reach along a world axis. A unit half size turned
    // 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis)
        for (int j = 0; j < 3; ++j) e[axis] += std::abs(m[j][axis]) * localHalfSize[j];
    return Aabb::FromCenterExtents(c, e);
}

void Collider::VisitFields(FieldVisitor& f) {
    f.Field("isTrigger", isTrigger_);
    f.Field("center", center_);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace kr
