/*
 * Converts between Euler degrees, quaternions and matrices, and measures or limits turns between
 * rotations. EulerToQuat and QuatToEuler must agree on one order, since the matrix entries read
 * back are those of that product. RotateTowards sizes its step with QuatAngle.
 */
#include "engine/math/types.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace kr {

Quat EulerToQuat(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle would otherwise read just under 360, so -0.00005 gives 0 while -30
    // gives 330.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vec3 QuatToEuler(const Quat& q) {
    // m[col][row] of R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];
    // This entry is -sin(pitch); rounding can push it past 1, where asin gives NaN.
    float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return kQuatIdentity;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right that is perpendicular.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float QuatAngle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = QuatAngle(from, to);
    // The zero test keeps a negative maxDegrees from dividing by zero; 90 degrees apart with 30
    // allowed slerps by 1/3.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

Quat FromToRotation(const Vec3& a, const Vec3& b) {
    if (glm::length(a) < 1e-9f || glm::length(b) < 1e-9f) return kQuatIdentity;
    return glm::rotation(glm::normalize(a), glm::normalize(b));
}

Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the columns applies scale before rotation, along the object's own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.0f);
    return m;
}

}  // namespace kr
