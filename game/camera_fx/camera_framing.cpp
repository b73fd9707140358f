/*
 * Turns view point values into camera geometry without keeping any state. A direction from
 * FrameDirection can be blended by SlerpDirection and handed to AimAngles, which finds the angles
 * that show a point there. SwingOffset and FitOffset work on the camera's offset instead, bending
 * its path or lengthening it.
 */
#include "game/camera_fx/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace kr {

namespace {

constexpr float kPi = 3.14159265358979f;

// The result lies in (-pi, pi], so a bearing difference of -340 degrees becomes a turn of 20.
float Wrap(float radians) {
    while (radians > kPi) radians -= 2.0f * kPi;
    while (radians <= -kPi) radians += 2.0f * kPi;
    return radians;
}

// Room left round a fitted subject, in world units on each side.
constexpr float kFitMargin = 1.5f;

}  // namespace

Vec3 FrameDirection(const CameraViewPoint& vp) {
    const Vec3 toRider = Vec3(0.0f, kRiderFrameHeight, 0.0f) - vp.position;
    const Vec3 local = glm::inverse(EulerToQuat(vp.rotation)) * toRider;
    const float len = glm::length(local);
    return len > 1e-5f ? local / len : kVec3Forward;
}

Vec3 AimAngles(const Vec3& eye, const Vec3& point, const Vec3& dir) {
    Vec3 w = point - eye;
    const float wl = glm::length(w);
    if (wl < 1e-5f) return kVec3Zero;
    w /= wl;
    // Pitch first: it alone decides the height of the point's direction, the yaw keeps it.
    float pitch = 0.0f;
    const float a = std::sqrt(dir.y * dir.y + dir.z * dir.z);
    if (a > 1e-5f) {
        const float phi = std::atan2(dir.z, dir.y);
        // Pitch p gives the direction the height a * cos(p + phi), so p is c - phi or -c - phi,
        // and the smaller turn wins. With dir straight ahead and w.y = -0.6, phi is 90 and c about
        // 126.9 degrees: 36.9 is taken over 143.1.
        const float c = std::acos(std::clamp(w.y / a, -1.0f, 1.0f));
        const float p1 = Wrap(c - phi), p2 = Wrap(-c - phi);
        pitch = std::fabs(p1) <= std::fabs(p2) ? p1 : p2;
    }
    const float s = std::sin(pitch), co = std::cos(pitch);
    const Vec3 pitched{dir.x, dir.y * co - dir.z * s, dir.y * s + dir.z * co};
    const float yaw = Wrap(std::atan2(w.x, w.z) - std::atan2(pitched.x, pitched.z));
    return {pitch * kRad2Deg, yaw * kRad2Deg, 0.0f};
}

Vec3 SlerpDirection(const Vec3& a, const Vec3& b, float f) {
    const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(d);
    // The cross product of nearly equal directions is too short to give an axis.
    if (angle < 1e-4f) return glm::normalize(Lerp(a, b, f));
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn over whichever side is at right angles.
        axis = glm::cross(a, std::fabs(a.y) < 0.9f ? kVec3Up : kVec3Right);
    }
    return glm::angleAxis(angle * f, glm::normalize(axis)) * a;
}

Vec3 SwingOffset(const Vec3& a, const Vec3& b, float f) {
    const float ra = std::hypot(a.x, a.z), rb = std::hypot(b.x, b.z);
    if (ra < 0.1f || rb < 0.1f) return Lerp(a, b, f);
    const float ta = std::atan2(a.x, a.z);
    const float t = ta + Wrap(std::atan2(b.x, b.z) - ta) * f;
    const float r = Lerp(ra, rb, f);
    return {r * std::sin(t), Lerp(a.y, b.y, f), r * std::cos(t)};
}

Vec3 FitOffset(const Vec3& offset, float spread, float fieldView) {
    const float len = glm::length(offset);
    if (len < 1e-5f) return offset;
    // Half the spread plus the margin must fit half the field: spread 8 at 60 degrees needs 5.5 /
    // tan 30, about 9.5.
    const float need = (0.5f * spread + kFitMargin) / std::tan(0.5f * std::clamp(fieldView, 10.0f, 150.0f) * kDeg2Rad);
    return need > len ? offset * (need / len) : offset;
}

}  // namespace kr
