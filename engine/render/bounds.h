#pragma once
// Bounds: an axis-aligned box, as centre-free min/max corners.
#include <limits>

#include "engine/math/types.h"

namespace kr {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromCenterSize(const Vec3& center, const Vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (!b.valid()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The world box around this box carried by an affine matrix.
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace kr
