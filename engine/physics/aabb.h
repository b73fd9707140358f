/*
 * Holds a box as two corners and derives centre, half size and full size from them on each call. A
 * default box is the single point at the origin, not an empty box.
 */
#pragma once
// Aabb: an axis-aligned box in world space, as a collider's bounds() reports it.
#include "engine/math/types.h"

namespace kr {

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    static Aabb FromCenterExtents(const Vec3& center, const Vec3& extents) {
        return {center - extents, center + extents};
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Touching counts: x ranges 0..1 and 1..2 meet at 1.
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

}  // namespace kr
