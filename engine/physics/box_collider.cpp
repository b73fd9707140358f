/*
 * Supplies the box's world bounds and its Bullet shape, both from UsableSize, so a bad size is
 * replaced the same way in each. setSize stores what it is given and asks for a rebuild through
 * ShapeChanged. The stored size stays as set; the replacement happens on reading.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {

KR_REGISTER_COMPONENT(BoxCollider);

namespace {
constexpr float kTinySize = 0.001f;
// Bullet rounds box corners by the margin; small boxes get a margin to match.
constexpr float kBoxMargin = 0.04f;
}  // namespace

void BoxCollider::setSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    // A new size may be reported again if it is bad too.
    sizeReported_ = false;
    ShapeChanged();
}

Vec3 BoxCollider::UsableSize() const {
    Vec3 s = size_;
    bool bad = false;
    for (int i = 0; i < 3; ++i) {
        // Written as a negated test so that NaN is caught as well.
        if (!(s[i] > 0.0f)) {
            s[i] = kTinySize;
            bad = true;
        }
    }
    if (bad && !sizeReported_) {
        sizeReported_ = true;
        Log::Error("BoxCollider on \"{}\": size ({}, {}, {}) must be above 0 on every axis; using {} there",
                   gameObject() ? gameObject()->name() : "", size_.x, size_.y, size_.z, kTinySize);
    }
    return s;
}

Aabb BoxCollider::bounds() const { return WorldBox(center(), UsableSize() * 0.5f); }

std::unique_ptr<btConvexShape> BoxCollider::CreateShape(const Vec3& scale) const {
    Vec3 half = UsableSize() * 0.5f * glm::abs(scale);
    half = glm::max(half, Vec3(kTinySize * 0.5f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin stays within half the thinnest half size: 0.02 gives 0.01, while 0.5 gives the
    // full 0.04.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::VisitFields(FieldVisitor& f) {
    Collider::VisitFields(f);
    f.Field("size", size_);
}

}  // namespace kr
