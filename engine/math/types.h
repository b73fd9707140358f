#pragma once
// Vector types and the world's conventions.
//
// The world is left-handed: +x right, +y up, +z forward along the road. Euler angles are in
// degrees and are applied Z first, then X, then Y (roll, pitch, yaw), so a rotation is
// yaw * pitch * roll. The GL backend converts to its own handedness; nothing else should.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace kr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Vec2i = glm::ivec2;

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    Vec4 toVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline const Vec3 kVec3Zero{0, 0, 0};
inline const Vec3 kVec3One{1, 1, 1};
inline const Vec3 kVec3Up{0, 1, 0};
inline const Vec3 kVec3Right{1, 0, 0};
inline const Vec3 kVec3Forward{0, 0, 1};
inline const Quat kQuatIdentity{1, 0, 0, 0};

// Degrees (applied Z, X, Y) to a rotation.
Quat EulerToQuat(const Vec3& degrees);
// A rotation back to degrees in [0, 360), the inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& q);
// The rotation whose +z looks along forward with +y as close to up as possible.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVec3Up);
// Angle in degrees between two rotations.
float QuatAngle(const Quat& a, const Quat& b);
// Rotates at most maxDegrees from one rotation towards another.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// The shortest rotation that turns direction a into direction b.
Quat FromToRotation(const Vec3& a, const Vec3& b);

// Translation, rotation, scale to a matrix.
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);

}  // namespace kr
