#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/touch_candidates.h"

namespace kr {
namespace {

// Pairs the contact solver looks at: layers that collide, no triggers (their overlaps are
// found by our own queries after the step), and at least one dynamic body.
struct SolverPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if ((a->getUserIndex() | b->getUserIndex()) & kTriggerObjectFlag) return false;
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

template <typename T>
void EraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving shape's box reaches ahead along its motion by half its size: a racer's boxes
    // are refreshed in the tree every second step or so instead of every step. Queries test the
    // shapes themselves, so what they find is the same.
    broadphase->m_prediction = kBoxPrediction;
    // A body at rest for this long sleeps (Bullet's default is 2 s): knocked objects that
    // have come to rest leave the step sooner. Bullet keeps it in one global.
    gDeactivationTime = kSleepAfter;
    broadphase_ = std::move(broadphase);
    candidates_ = std::make_unique<TouchCandidates>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    pairFilter_ = std::make_unique<SolverPairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static shapes keep their boxes; we refresh the ones we move.
    world_->setForceUpdateAllAabbs(false);
    // What the solver settles is knocked props and flung limbs: a few passes do.
    world_->getSolverInfo().m_numIterations = kSolverIterations;
}

PhysicsWorld::~PhysicsWorld() {
    if (colliders_.empty() && bodies_.empty()) return;
    // The process is ending with objects still alive (no Engine::Shutdown): their shapes may
    // already be gone, and Bullet's teardown would read them. Let the OS take it all.
    (void)world_.release();
    (void)pairFilter_.release();
    (void)solver_.release();
    (void)broadphase_.release();
    (void)dispatcher_.release();
    (void)config_.release();
}

void PhysicsWorld::Join() { Engine::AddSystem(this); }

// Membership

void PhysicsWorld::Add(Collider* c) {
    Join();
    if (!c->state_) c->state_ = std::make_unique<ColliderState>();
    ColliderState& st = *c->state_;
    if (st.registered) return;
    st.registered = true;
    if (c->destroyRequested()) seenDestroyMarks_ = UINT64_MAX;  // the next flush takes it out
    colliders_.push_back(c);
    colliderStates_.push_back(&st);
    byId_[c->instanceId()] = c;
    Bind(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->state_ || !c->state_->registered) return;
    Unbind(c);
    c->state_->registered = false;
    c->state_->shape.reset();
    if (auto it = std::find(colliders_.begin(), colliders_.end(), c); it != colliders_.end()) {
        colliderStates_.erase(colliderStates_.begin() + (it - colliders_.begin()));
        colliders_.erase(it);
    }
    byId_.erase(c->instanceId());
    pairs_.Remove(c->instanceId());
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (!c->state_ || !c->state_->registered) return;
    Unbind(c);
    c->state_->shape.reset();
    Bind(c);
}

void PhysicsWorld::Add(Rigidbody* b) {
    Join();
    if (!b->state_) b->state_ = std::make_unique<BodyState>();
    BodyState& st = *b->state_;
    if (st.registered) return;
    st.registered = true;
    if (b->destroyRequested()) seenDestroyMarks_ = UINT64_MAX;
    bodies_.push_back(b);
    st.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, st.compound.get());
    info.m_friction = kShapeFriction;
    st.rb = std::make_unique<btRigidBody>(info);
    st.rb->setUserPointer(b);
    st.rb->setUserIndex(0);  // Bullet's default of -1 would read as every flag set
    Transform* t = b->transform();
    st.rb->setWorldTransform(ToBt(t->position(), t->rotation()));
    st.rb->setInterpolationWorldTransform(st.rb->getWorldTransform());
    Remember(st, t);
    RebuildBody(b);
    st.rb->setLinearVelocity(ToBt(b->pendingVelocity_));
    st.rb->setAngularVelocity(ToBt(b->pendingAngularVelocity_));
    // Colliders below it may have been static or on an outer body until now.
    rebindAll_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    if (!b->state_ || !b->state_->registered) return;
    BodyState& st = *b->state_;
    SettleMotion(st);
    b->pendingVelocity_ = FromBt(st.rb->getLinearVelocity());
    b->pendingAngularVelocity_ = FromBt(st.rb->getAngularVelocity());
    std::vector<Collider*> riders = st.solids;
    riders.insert(riders.end(), st.triggers.begin(), st.triggers.end());
    for (Collider* c : riders) Unbind(c);
    if (st.rb->getBroadphaseHandle()) world_->removeRigidBody(st.rb.get());
    st.registered = false;
    EraseOne(bodies_, b);
    st.rb.reset();
    st.compound.reset();
    // Its colliders fall back to an outer body or become static.
    for (Collider* c : riders) Bind(c);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* b) {
    if (!b->state_ || !b->state_->registered) return;
    RebuildBody(b);
}

// Settings

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only hands the new gravity to awake bodies.
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->state_->rb.get();
        if (b->state_->kinematic) continue;
        rb->activate(true);
        if (b->useGravity_) rb->setGravity(ToBt(g));
    }
}

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    layers_.SetIgnore(a, b, ignore);
    for (Collider* c : colliders_) UpdateFilters(c);
    for (Rigidbody* body : bodies_) UpdateBodyFilters(body);
    RefreshAllQueries();
}

void PhysicsWorld::ResetSettings() {
    setGravity({0.0f, -9.81f, 0.0f});
    layers_.Reset();
    for (Collider* c : colliders_) UpdateFilters(c);
    for (Rigidbody* body : bodies_) UpdateBodyFilters(body);
    RefreshAllQueries();
}

// The step

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    if (std::abs(dt - lastStep_) > 1e-6f) {
        lastStep_ = dt;
        for (Rigidbody* b : bodies_) RebuildBody(b);  // drag depends on the step
    }
    Sync();
    // What Bullet does for the kinematic bodies in its world, for those kept out of it: the
    // velocity a body has when it turns dynamic is the one its last motion gave it.
    for (Rigidbody* b : bodies_) {
        BodyState& st = *b->state_;
        btRigidBody* rb = st.rb.get();
        if (!st.kinematic || rb->isInWorld()) continue;
        // A body that stood still for the last two steps has the velocity it had: the same
        // poses and step give the same result.
        const bool still = rb->getWorldTransform() == rb->getInterpolationWorldTransform();
        if (still && st.stillStep == dt) continue;
        st.stillStep = still ? dt : 0.0f;
        // The step's motion; the velocity it gives is worked out if anyone asks.
        st.motionFrom = rb->getInterpolationWorldTransform();
        st.motionStep = dt;
        st.motionPending = true;
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
    }
    world_->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    CollectTouches();
    DeliverEnters();
}

}  // namespace kr
