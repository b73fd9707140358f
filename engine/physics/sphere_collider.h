#pragma once
// SphereCollider: a ball of the given radius around center. A non-uniform scale takes its
// largest axis, so the ball still covers the scaled object.
#include "engine/physics/collider.h"

namespace kr {

class SphereCollider final : public Collider {
    KR_COMPONENT(SphereCollider)

    SphereCollider() = default;
    float radius() const { return radius_; }
    // Must be above 0; a zero or negative radius is logged and made tiny.
    void setRadius(float radius);
    // The radius in world units (radius times the largest scale axis).
    float worldRadius() const;

    Aabb bounds() const override;
    std::unique_ptr<btConvexShape> CreateShape(const Vec3& scale) const override;
    void VisitFields(FieldVisitor& f) override;

private:
    float UsableRadius() const;
    float radius_ = 0.5f;
    mutable bool radiusReported_ = false;
};

}  // namespace kr
