#pragma once
// Frustum: the six planes of a view-projection matrix, for culling boxes before drawing.
#include <array>

#include "engine/render/bounds.h"

namespace kr {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProj);
    // False only when the box lies wholly outside one plane (a box near a corner may
    // pass while being outside; it is then drawn and clipped, which is correct).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vec3& point) const;

private:
    std::array<Vec4, 6> mPlanes;  // xyz normal pointing inside, w offset
};

}  // namespace kr
