/*
 * Turns a view-projection matrix into six inward-facing planes, then tests boxes and points by
 * their signed distance to each plane, stopping at the first plane that rules them out.
 */
#include "engine/render/frustum.h"

namespace kr {

Frustum::Frustum(const Mat4& m) {
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Clip space keeps -w <= x <= w, and x + w >= 0 is r3 + r0 dotted with the point. The last
    // pair does the same for z, so it expects the -w to w depth range.
    mPlanes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : mPlanes) {
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    if (!box.valid()) return false;
    for (const Vec4& p : mPlanes) {
        // The box corner furthest along the plane's inward normal.
        const Vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                          p.z >= 0 ? box.max.z : box.min.z};
        if (glm::dot(Vec3(p), corner) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::Contains(const Vec3& point) const {
    for (const Vec4& p : mPlanes)
        if (glm::dot(Vec3(p), point) + p.w < 0) return false;
    return true;
}

}  // namespace kr
