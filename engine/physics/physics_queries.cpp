// Ray casts, sphere casts and overlap tests against the world as it stands.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"

namespace kr {
namespace {

// Far enough for any road; Bullet's boxes dislike infinities.
constexpr float kMaxCastDistance = 100000.0f;

// A proxy is worth a look when it holds a layer of the mask (compound bodies hold every
// layer of their children) and, unless triggers are wanted, is not a trigger.
bool ProxyMatches(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    if (!(LayerMask(proxy->m_collisionFilterGroup) & mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggers::Collide || !(o->getUserIndex() & kTriggerObjectFlag);
}

// The exact check behind ProxyMatches. A body's proxy can pass on the layer of one child while the
// child actually struck is on another layer, disabled or about to be destroyed, so each result is
// tested again here. Null is accepted and simply fails to match.
bool ColliderMatches(const Collider* c, LayerMask mask, QueryTriggers triggers) {
    if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) return false;
    if (!(LayerBit(c->gameObject()->layer()) & mask)) return false;
    return triggers == QueryTriggers::Collide || !c->isTrigger();
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    ClosestRay(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMatches(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderFromHit(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so a valid
        // collider behind this one can still be found.
        if (!ColliderMatches(c, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // The flag says which space Bullet's normal is in. A local one is turned by the object's
        // rotation, so callers always get a world normal.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    // Borrowed from the caller, so the list must outlive the sweep.
    const std::vector<Collider*>* skip;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

    ClosestSweep(LayerMask m, QueryTriggers t, const std::vector<Collider*>* s) : mask(m), triggers(t), skip(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMatches(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderFromHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!ColliderMatches(c, mask, triggers)) return m_closestHitFraction;
        // A skipped collider leaves the closest fraction alone, otherwise one touched at the start
        // would hide everything further along the path.
        if (std::find(skip->begin(), skip->end(), c) != skip->end()) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, Bullet gives this point in world space, so unlike the normal it needs
        // no turning.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct CollectOverlaps final : btCollisionWorld::ContactResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    const btCollisionObject* probe;
    std::vector<Collider*> found;

    CollectOverlaps(LayerMask m, QueryTriggers t, const btCollisionObject* p) : mask(m), triggers(t), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMatches(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouchTolerance) return 0;
        // Bullet may pass the two objects in either order, so the probe is recognised by address
        // and the other side is taken.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // One pair of shapes can report several contact points, and the search keeps each collider
        // in the list once.
        if (ColliderMatches(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Colliders in the broadphase boxes that meet the query box, each checked by its own bounds:
// a body's proxy holds all its solid shapes at once.
struct CollectBounds final : btBroadphaseAabbCallback {
    Aabb box;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    CollectBounds(const Aabb& b, LayerMask m, QueryTriggers t) : box(b), mask(m), triggers(t) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (!ProxyMatches(proxy, mask, triggers)) return true;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* s = o->getCollisionShape();
        // A body's compound is opened up so that each child answers for itself; with the
        // compound's box alone, two shapes far apart would both count as soon as the box between
        // them was met.
        if (s->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(s);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Consider(static_cast<Collider*>(compound->getChildShape(i)->getUserPointer()));
        } else {
            Consider(static_cast<Collider*>(s->getUserPointer()));
        }
        return true;
    }
    void Consider(Collider* c) {
        // ColliderMatches has to come first, since it is what turns away a null collider before
        // its bounds are read.
        if (ColliderMatches(c, mask, triggers) && c->bounds().Intersects(box)) found.push_back(c);
    }
};

bool UsableDirection(const Vec3& direction, Vec3& unit) {
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails too, along with a zero or tiny
    // vector that has no usable direction.
    if (!(len > 1e-8f)) return false;
    unit = direction / len;
    return true;
}

}  // namespace

// Returns false and leaves hit untouched when nothing matches, the direction is unusable or
// maxDistance is not positive.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!UsableDirection(direction, dir) || !(maxDistance > 0.0f)) return false;
    // Applies pending body moves and refreshes the colliders riding on bodies, so the cast sees
    // their current transforms. It does not refresh colliders without a body; those are tested at
    // their last synced pose.
    SyncMovers(mask);
    float dist = std::min(maxDistance, kMaxCastDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    ClosestRay cb(mask, triggers);
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // The fraction is relative to the clamped length, not maxDistance: with dist 50, a fraction of
    // 0.25 gives a distance of 12.5.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.normal));
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0.0f)) return {};
    SyncMovers(mask);
    return OverlapSphereNow(center, radius, mask, triggers);
}

// Does no sync of its own, so callers run SyncMovers first; SphereCast relies on this to avoid
// syncing twice. The probe lives on the stack and is never added to the world.
std::vector<Collider*> PhysicsWorld::OverlapSphereNow(const Vec3& center, float radius, LayerMask mask,
                                                      QueryTriggers triggers) {
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    CollectOverlaps cb(mask, triggers, &probe);
    world_->contactTest(&probe, cb);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(cb.found);
}

// Compares boxes only: a collider is returned when its bounds meet the box, even if its actual
// shape does not.
std::vector<Collider*> PhysicsWorld::OverlapBounds(const Aabb& box, LayerMask mask, QueryTriggers triggers) {
    SyncMovers(mask);
    CollectBounds cb(box, mask, triggers);
    world_->getBroadphase()->aabbTest(ToBt(box.min), ToBt(box.max), cb);
    return std::move(cb.found);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!UsableDirection(direction, dir) || !(maxDistance > 0.0f)) return false;
    // A ball without size is a ray. This comes before SyncMovers because Raycast syncs for itself.
    if (!(radius > 0.0f)) return Raycast(origin, direction, hit, maxDistance, mask, triggers);
    SyncMovers(mask);
    // What the ball already touches where it starts is not in its way.
    std::vector<Collider*> start = OverlapSphereNow(origin, radius, mask, triggers);
    float dist = std::min(maxDistance, kMaxCastDistance);
    btSphereShape ball(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * dist));
    ClosestSweep cb(mask, triggers, &start);
    world_->convexSweepTest(&ball, from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // How far the ball's centre travels, not the distance to the contact point: a ball of radius
    // 0.5 sent straight at a wall 10 away stops at about 9.5.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = FromBt(cb.point);
    Vec3 n = FromBt(cb.normal);
    // Normalizing a zero normal would give NaN, so a degenerate hit faces back along the cast.
    hit.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : -dir;
    return true;
}

}  // namespace kr
