#pragma once
// PhysicsWorld: the one Bullet world of the process, stepped by the frame loop.
//
// Each fixed step (after the FixedUpdates):
//   1. transforms moved by game code are taken into the world (kinematic bodies, triggers on
//      racers, anything else moved by hand), and pending MovePosition/MoveRotation applied;
//   2. Bullet steps dynamic bodies by the fixed time and their poses go back to transforms;
//   3. trigger overlaps are collected: a narrow-phase contact test at the new poses plus a
//      sweep of each moving shape from its pose at the previous step, so a fast racer cannot
//      pass through a thin trigger between two steps. Only shapes that moved (or joined, or
//      changed layer) are tested, each pair once; a pair of shapes that both stayed put
//      touches as it did (physics_trigger_plan.cpp);
//   4. OnTriggerEnter goes out for each pair that was not touching in the previous step, in
//      the order the pairs would be found if every shape were tested body by body.
// Colliders and bodies join when enabled and leave at once when disabled or destroyed. A
// kinematic body without solid shapes stays out of the Bullet world (it can touch nothing);
// its velocity is still worked out from its motion each step.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/core/system_order.h"
#include "engine/math/types.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/trigger_pairs.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace kr {

class Collider;
class Rigidbody;
class TouchCandidates;
struct ColliderState;

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    int order() const override { return SystemOrder::kPhysics; }
    void OnFixedStep(float fixedDeltaTime) override { Step(fixedDeltaTime); }

    // One physics step of dt seconds of game time, with its trigger events.
    void Step(float dt);
    // Brings the world up to date with components and transforms changed since.
    void Sync();
    // Sync for casts: bodies and the colliders that ride on them, those a query for mask can
    // see. Static colliders moved by hand are taken at the next step (or by a full Sync).
    void SyncMovers(LayerMask mask = kAllLayers);
    // Only the membership part of Sync: destroyed colliders out, colliders on their bodies.
    void FlushStructure();

    // Membership, called by the components.
    void Add(Collider* c);
    void Remove(Collider* c);
    void ShapeChanged(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void BodySettingsChanged(Rigidbody* b);

    // Queries (see physics.h).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapBounds(const Aabb& box, LayerMask mask, QueryTriggers triggers);

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    const LayerCollisionMatrix& layers() const { return layers_; }
    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    void ResetSettings();

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    const TriggerPairs& touchingPairs() const { return pairs_; }
    btDiscreteDynamicsWorld* bulletWorld() { return world_.get(); }

private:
    PhysicsWorld();
    void Join();

    // Structure
    Rigidbody* FindBody(Collider* c) const;
    void Bind(Collider* c);
    void Unbind(Collider* c);
    void RebuildBody(Rigidbody* b);
    void RebindAll();
    void UpdateFilters(Collider* c);
    void UpdateBodyFilters(Rigidbody* b);
    LayerMask BodyGroup(Rigidbody* b) const;

    // Transforms
    void ApplyPendingMoves();
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* b);
    void WriteBackBodies();
    void RefreshStandalonePose(Collider* c);
    void UpdateStandaloneBox(ColliderState& st);
    // Room a turning shape's box gets on each side, as a share of its size: enough for a
    // box turning about one axis to go round a whole circle.
    static constexpr float kTurnRoom = 0.25f;
    static constexpr int kSolverIterations = 5;
    static constexpr float kBoxPrediction = 1.0f;
    static constexpr float kSleepAfter = 0.5f;

    // Triggers
    void CollectTouches();
    void PlanQueries();
    void KeepStillTouches();
    void ContactQuery(btCollisionObject* object, Collider* self, uint64_t seq, bool still);
    void SweepQuery(Collider* c, uint64_t seq, bool looks);
    void Touched(Collider* a, Collider* b, uint64_t seq, bool atRest);
    void DeliverEnters();
    void RefreshAllQueries();
    std::vector<Collider*> OverlapSphereNow(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers);

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<ColliderState*> colliderStates_;  // theirs, in the same order: the step's plain loops
    std::vector<Rigidbody*> bodies_;
    bool rebindAll_ = false;
    uint64_t seenDestroyMarks_ = UINT64_MAX;  // Object::DestroyMarks() at the last flush

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers_;
    TriggerPairs pairs_;
    // New touches of the step, with the place in the step's order where each was found.
    struct Enter {
        uint64_t seq;
        Handle<Collider> a, b;
    };
    std::vector<Enter> enters_;
    std::unique_ptr<TouchCandidates> candidates_;  // of the body whose trigger queries run
    std::vector<const btCollisionObject*> bodyTriggers_;  // that body's standalone triggers
    std::unordered_map<uint64_t, Collider*> byId_;  // registered colliders by instance id
    std::array<int, kLayerCount> triggersOnLayer_{};  // standalone triggers bound, per layer
    LayerMask TriggerLayers() const;
    int queryStamp_ = 0;
    int moveStamp_ = 0;  // in the user index 3 of the objects whose shapes moved this step
    float lastStep_ = 0.02f;
};

}  // namespace kr
