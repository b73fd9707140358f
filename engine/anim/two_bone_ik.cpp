#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace kr {

namespace {

constexpr float kEpsilon = 1e-6f;

// Part of v perpendicular to the unit axis.
Vec3 Perpendicular(const Vec3& v, const Vec3& axis) { return v - axis * glm::dot(v, axis); }

Vec3 AnyPerpendicular(const Vec3& axis) {
    Vec3 other = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

TwoBoneSolution SolveTwoBone(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& target, const Vec3& hint) {
    TwoBoneSolution s;
    s.middle = b;
    s.end = c;
    float l1 = glm::length(b - a);
    float l2 = glm::length(c - b);
    Vec3 toTarget = target - a;
    float d = glm::length(toTarget);
    if (l1 < kEpsilon || l2 < kEpsilon || d < kEpsilon) return s;
    Vec3 dir = toTarget / d;

    float reachMax = l1 + l2;
    float reachMin = std::fabs(l1 - l2);
    float dc = std::clamp(d, reachMin + 1e-5f * reachMax, reachMax);

    // The plane of the bend: the hint if it says anything, else the current bend, else any.
    Vec3 bend = Perpendicular(hint, dir);
    if (glm::length(bend) < kEpsilon * std::max(1.0f, glm::length(hint))) bend = Perpendicular(b - a, dir);
    if (glm::length(bend) < kEpsilon * l1) bend = Perpendicular(b - (a + c) * 0.5f, dir);
    bend = glm::length(bend) < kEpsilon * l1 ? AnyPerpendicular(dir) : glm::normalize(bend);

    // Law of cosines for the angle at the upper joint.
    float cosA = std::clamp((l1 * l1 + dc * dc - l2 * l2) / (2.0f * l1 * dc), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    Vec3 newB = a + (dir * cosA + bend * sinA) * l1;
    Vec3 newC = a + dir * dc;

    s.upperDelta = FromToRotation(b - a, newB - a);
    Vec3 cAfterUpper = a + s.upperDelta * (c - a);
    s.middleDelta = FromToRotation(cAfterUpper - newB, newC - newB);
    s.middle = newB;
    s.end = newC;
    s.reached = std::fabs(d - dc) <= 1e-4f * std::max(1.0f, reachMax);
    return s;
}

}  // namespace kr
