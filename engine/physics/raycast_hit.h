#pragma once
// RaycastHit: what a ray or sphere cast struck.
#include "engine/math/types.h"

namespace kr {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};   // world contact point
    Vec3 normal{0, 0, 0};  // surface normal there, facing the cast
    float distance = 0.0f; // how far the ray or sphere travelled

    // The struck collider's body, or null for a static collider.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;
};

}  // namespace kr
