// Keeping the Bullet world and the transforms in step with each other.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {

void PhysicsWorld::ApplyPendingMoves() {
    // Pending moves first: they move the transforms the colliders read.
    for (Rigidbody* b : bodies_) {
        BodyState& st = *b->state_;
        if (st.movePosition) b->transform()->setPosition(*st.movePosition);
        if (st.moveRotation) b->transform()->setRotation(*st.moveRotation);
        st.movePosition.reset();
        st.moveRotation.reset();
    }
}

void PhysicsWorld::Sync() {
    FlushStructure();
    ApplyPendingMoves();
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
    for (Rigidbody* b : bodies_) SyncBody(b);
}

void PhysicsWorld::SyncMovers(LayerMask mask) {
    // A query for these layers can see the collider (its layer may just have changed).
    auto Seen = [](const Collider* c, LayerMask m) {
        return ((LayerBit(c->state_->layer) | LayerBit(c->gameObject()->layer())) & m) != 0;
    };
    if (rebindAll_) RebindAll();
    ApplyPendingMoves();
    // A copy: a collider with a new parent or scale is bound again, which edits the lists.
    // Shapes the query cannot see wait for the step.
    static thread_local std::vector<Collider*> riders;
    static thread_local std::vector<Rigidbody*> bodies;
    riders.clear();
    bodies.clear();
    for (Rigidbody* b : bodies_) {
        bool solidSeen = false;
        for (Collider* c : b->state_->solids)
            if (Seen(c, mask)) {
                riders.push_back(c);
                solidSeen = true;
            }
        for (Collider* c : b->state_->triggers)
            if (Seen(c, mask)) riders.push_back(c);
        if (solidSeen) bodies.push_back(b);
    }
    for (Collider* c : riders)
        if (c->state_->registered) SyncCollider(c);
    for (Rigidbody* b : bodies)
        if (b->state_ && b->state_->registered) SyncBody(b);
}

void PhysicsWorld::SyncCollider(Collider* c) {
    ColliderState& st = *c->state_;
    GameObject* g = c->gameObject();
    if (g->layer() != st.layer) UpdateFilters(c);
    Transform* t = g->transform();
    // A new parent or root moves the transform too.
    if (Unchanged(st, t)) return;
    if (t->parent() != st.parent || t->root() != st.root) {
        Unbind(c);
        Bind(c);
        return;
    }
    const Mat4& m = t->localToWorldMatrix();
    st.lastChange = t->changeCount();
    if (m == st.lastWorld) return;
    st.lastWorld = m;
    Vec3 scale = t->lossyScale();
    if (scale != st.shapeScale) {
        // A new scale is a new shape; the old one may still sit in a body's compound.
        ShapeChanged(c);
        return;
    }
    st.pose = ToBt(t->TransformPoint(c->center()), t->rotation());
    if (st.object) {
        st.object->setWorldTransform(st.pose);
        UpdateStandaloneBox(st);
    } else if (st.body) {
        st.body->state_->childPosesDirty = true;
    }
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
    BodyState& st = *b->state_;
    btRigidBody* rb = st.rb.get();
    Transform* t = b->transform();
    bool moved = false;
    if (!Unchanged(st, t)) {
        const Mat4& m = t->localToWorldMatrix();
        st.lastChange = t->changeCount();
        moved = m != st.lastWorld;
        st.lastWorld = m;
    }
    if (moved) {
        btTransform pose = ToBt(t->position(), t->rotation());
        rb->setWorldTransform(pose);
        if (!st.kinematic) {
            // Game code put a dynamic body somewhere: a teleport that keeps its velocity.
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
        }
        st.childPosesDirty = true;
    }
    if (st.childPosesDirty) {
        st.childPosesDirty = false;
        btTransform inv = rb->getWorldTransform().inverse();
        bool changed = false;
        for (int i = 0; i < int(st.solids.size()); ++i) {
            btTransform local = inv * st.solids[size_t(i)]->state_->pose;
            const btTransform& old = st.compound->getChildTransform(i);
            if ((local.getOrigin() - old.getOrigin()).length2() > 1e-12f ||
                !(local.getRotation() == old.getRotation())) {
                st.compound->updateChildTransform(i, local, false);
                changed = true;
            }
        }
        if (changed) st.compound->recalculateLocalAabb();
        moved = true;
    }
    // A body without solid shapes is a point nothing can touch; its box need not follow it.
    if (moved && rb->getBroadphaseHandle() && !st.solids.empty()) world_->updateSingleAabb(rb);
}

void PhysicsWorld::RefreshStandalonePose(Collider* c) {
    ColliderState& st = *c->state_;
    Transform* t = c->transform();
    Remember(st, t);
    st.pose = ToBt(t->TransformPoint(c->center()), t->rotation());
    if (st.object) {
        st.object->setWorldTransform(st.pose);
        UpdateStandaloneBox(st);
    }
}

void PhysicsWorld::UpdateStandaloneBox(ColliderState& st) {
    btBroadphaseProxy* proxy = st.object->getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    st.shape->getAabb(st.pose, lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (!((hi - lo).length2() < btScalar(1e12))) return;  // a broken pose; the old box stays
    // A shape that turns where it stands (a spinning pick-up) gets a box with room to turn
    // in, and the broadphase is left alone while it stays inside; shape tests stay exact.
    const bool turnsInPlace = st.boxKnown && st.pose.getOrigin() == st.boxOrigin;
    if (turnsInPlace) {
        const btVector3& a = proxy->m_aabbMin;
        const btVector3& b = proxy->m_aabbMax;
        if (a.x() <= lo.x() && a.y() <= lo.y() && a.z() <= lo.z() && hi.x() <= b.x() && hi.y() <= b.y() &&
            hi.z() <= b.z())
            return;
        const btVector3 room = (hi - lo) * kTurnRoom;
        lo -= room;
        hi += room;
    }
    st.boxOrigin = st.pose.getOrigin();
    st.boxKnown = true;
    broadphase_->setAabb(proxy, lo, hi, dispatcher_.get());
}

namespace {
int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void PhysicsWorld::WriteBackBodies() {
    static thread_local std::vector<std::pair<int, Rigidbody*>> moved;
    moved.clear();
    for (Rigidbody* b : bodies_) {
        if (b->state_->kinematic || !b->state_->rb->isActive()) continue;
        moved.emplace_back(Depth(b->transform()), b);
    }
    // Parents first: a body under another body keeps its own world pose, not its parent's.
    std::stable_sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moved) {
        const btTransform& w = b->state_->rb->getWorldTransform();
        b->transform()->SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
    }
    for (auto& [depth, b] : moved) {
        BodyState& st = *b->state_;
        const btTransform& w = st.rb->getWorldTransform();
        Remember(st, b->transform());
        for (int i = 0; i < int(st.solids.size()); ++i) {
            ColliderState& cs = *st.solids[size_t(i)]->state_;
            cs.pose = w * st.compound->getChildTransform(i);
            Remember(cs, st.solids[size_t(i)]->transform());
        }
        for (Collider* c : st.triggers) RefreshStandalonePose(c);
        if (!st.solids.empty()) world_->updateSingleAabb(st.rb.get());
    }
}

}  // namespace kr
