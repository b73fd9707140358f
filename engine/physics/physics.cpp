/*
 * Hands each static call on to the world that PhysicsWorld::Get() returns, so gravity, layer rules
 * and queries all work on that one shared state. The hit accessors instead go through the collider
 * stored in the hit, and RejoinColliders works by switching colliders off and on.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Drops the hit details and leaves triggers at Collide, so a trigger alone can make this return
// true.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBounds(const Aabb& box, LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Get().OverlapBounds(box, layerMask, triggers);
}

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::setGravity(const Vec3& g) { PhysicsWorld::Get().setGravity(g); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().SetIgnoreLayerCollision(a, b, ignore); }
// A layer outside 0 to 31 has an empty mask, so the pair (32, 0) reads as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().layers().Ignores(a, b); }
LayerMask Physics::GetLayerCollisionMask(int layer) { return PhysicsWorld::Get().layers().MaskOf(layer); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

void Physics::RejoinColliders(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>()) {
        // Without this check, the switch back on below would enable colliders that were off.
        if (!c->enabled()) continue;
        // Binding afresh clears sweepValid and sets queryFresh, which drops the old sweep start
        // and known touches.
        c->setEnabled(false);
        c->setEnabled(true);
    }
}
void Physics::ResetSettings() { PhysicsWorld::Get().ResetSettings(); }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The body wins over the collider: a hit on a child shape gives the transform of the body it rides
// on. Null when nothing was hit.
Transform* RaycastHit::transform() const {
    if (Rigidbody* b = rigidbody()) return b->transform();
    return collider ? collider->transform() : nullptr;
}

}  // namespace kr
