#pragma once
// Physics: the scene's casts, gravity and layer matrix.
//
//   RaycastHit hit;
//   if (Physics::SphereCast(pos, 0.3f, forward, hit, 12.0f)) hit.collider->gameObject() ...
//
// Casts see triggers too, and skip what the sphere (or ray) already touches where it starts.
// They see bodies (and colliders on them) where their transforms are now; a static collider
// moved by hand is seen from the next physics step, or at once after SyncTransforms().
#include <limits>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/aabb.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace kr {

// The friction of every contact between solid shapes: 0.6, as dry materials sliding on
// one another.
inline constexpr float kContactFriction = 0.6f;

class Collider;
class GameObject;

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers);
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider that overlaps the ball.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider whose bounds() meet the box: no shape test, so it is cheap over a long
    // stretch of road, and a round or turned shape counts by its box.
    static std::vector<Collider*> OverlapBounds(const Aabb& box, LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The layers that layer collides with.
    static LayerMask GetLayerCollisionMask(int layer);

    // Takes moved transforms into the world now (casts and steps do it themselves).
    static void SyncTransforms();
    // After a jump of `root` by hand: its enabled colliders leave the world and join it
    // again, so they start afresh where they now are instead of sweeping the way between
    // and touching whatever lay on it.
    static void RejoinColliders(GameObject& root);
    // Gravity back to (0, -9.81, 0) and every layer pair colliding: a fresh process's state.
    static void ResetSettings();
};

}  // namespace kr
