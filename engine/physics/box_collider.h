#pragma once
// BoxCollider: a box of the given size around center, in the object's local space.
#include "engine/physics/collider.h"

namespace kr {

class BoxCollider final : public Collider {
    KR_COMPONENT(BoxCollider)

    BoxCollider() = default;
    const Vec3& size() const { return size_; }
    // Every axis must be above 0; a zero or negative one is logged and made tiny.
    void setSize(const Vec3& size);

    Aabb bounds() const override;
    std::unique_ptr<btConvexShape> CreateShape(const Vec3& scale) const override;
    void VisitFields(FieldVisitor& f) override;

private:
    Vec3 UsableSize() const;
    Vec3 size_{1, 1, 1};
    mutable bool sizeReported_ = false;
};

}  // namespace kr
