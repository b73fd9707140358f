/*
 * Turns the local radius and the object's scale into one world-space ball, used both for the
 * Bullet shape and for the bounds. Each path goes through UsableRadius, so a radius that is not
 * above 0 is replaced before it is scaled.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {

KR_REGISTER_COMPONENT(SphereCollider);

namespace {
constexpr float kTinyRadius = 0.0005f;

float LargestAxis(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    // Re-arms the error, so each newly set bad radius is logged once, at its first use.
    radiusReported_ = false;
    ShapeChanged();
}

float SphereCollider::UsableRadius() const {
    if (radius_ > 0.0f) return radius_;
    if (!radiusReported_) {
        radiusReported_ = true;
        Log::Error("SphereCollider on \"{}\": radius {} must be above 0; using {}",
                   gameObject() ? gameObject()->name() : "", radius_, kTinyRadius);
    }
    return kTinyRadius;
}

float SphereCollider::worldRadius() const { return UsableRadius() * LargestAxis(transform()->lossyScale()); }

Aabb SphereCollider::bounds() const {
    Vec3 c = transform()->TransformPoint(center());
    return Aabb::FromCenterExtents(c, Vec3(worldRadius()));
}

std::unique_ptr<btConvexShape> SphereCollider::CreateShape(const Vec3& scale) const {
    // The outer max guards against the scale: at scale 0 a radius of 0.5 gives 0, which becomes
    // kTinyRadius.
    return std::make_unique<btSphereShape>(std::max(UsableRadius() * LargestAxis(scale), kTinyRadius));
}

void SphereCollider::VisitFields(FieldVisitor& f) {
    Collider::VisitFields(f);
    f.Field("radius", radius_);
}

}  // namespace kr
