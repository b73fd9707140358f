// Trigger overlaps: found after the step, reported once per new overlap.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/touch_candidates.h"

namespace kr {
namespace {

// Skips the querying object itself and, for a solid querying shape, everything solid:
// a trigger event needs a trigger on one side. A contact query also skips the objects whose
// own contact query ran earlier in the step (that one already tested the pair) and, for a
// shape that stayed put, those that stayed put too: their touch carries over.
bool WantsProxy(const btBroadphaseProxy* proxy, const btCollisionObject* self, const btCollisionObject* selfBody,
                bool selfIsTrigger, int group, int mask, int skipStamp, int moveStamp,
                const std::vector<const btCollisionObject*>* bodyTriggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o == selfBody) return false;
    if (!selfIsTrigger && !(o->getUserIndex() & kTriggerObjectFlag)) return false;
    if (skipStamp && o->getUserIndex2() == skipStamp) return false;
    if (moveStamp && o->getUserIndex3() != moveStamp) return false;
    if (!(proxy->m_collisionFilterGroup & mask) || !(group & proxy->m_collisionFilterMask)) return false;
    // Nor a trigger riding on the same body: shapes of one body never touch each other.
    return !bodyTriggers || std::find(bodyTriggers->begin(), bodyTriggers->end(), o) == bodyTriggers->end();
}

struct TouchContacts final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const btCollisionObject* selfBody = nullptr;
    bool selfIsTrigger = false;
    int stamp = 0;
    int movedOnly = 0;  // the move stamp, when only shapes that moved are of interest
    const std::vector<const btCollisionObject*>* bodyTriggers = nullptr;
    std::vector<std::pair<Collider*, Collider*>>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return WantsProxy(proxy, self, selfBody, selfIsTrigger, m_collisionFilterGroup, m_collisionFilterMask, stamp,
                          movedOnly, bodyTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouchTolerance) return 0;
        auto* a = static_cast<Collider*>(w0->getCollisionShape()->getUserPointer());
        auto* b = static_cast<Collider*>(w1->getCollisionShape()->getUserPointer());
        if (w0->getCollisionObject() != self) std::swap(a, b);
        out->emplace_back(a, b);
        return 0;
    }
};

struct TouchSweep final : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const btCollisionObject* selfBody = nullptr;
    bool selfIsTrigger = false;
    Collider* mover = nullptr;
    const TriggerPairs* pairs = nullptr;
    const std::vector<const btCollisionObject*>* bodyTriggers = nullptr;
    std::vector<std::pair<Collider*, Collider*>>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!WantsProxy(proxy, self, selfBody, selfIsTrigger, m_collisionFilterGroup, m_collisionFilterMask, 0, 0,
                        bodyTriggers))
            return false;
        // A shape the mover already touches in this step (its contact query ran first) would
        // only be found again; the shape test of a sweep that starts inside it is dear.
        const btCollisionShape* shape = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape();
        if (shape->isCompound()) return true;
        const auto* other = static_cast<const Collider*>(shape->getUserPointer());
        return !other || !pairs->TouchedThisStep(mover->instanceId(), other->instanceId());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        out->emplace_back(mover, ColliderFromHit(r.m_hitCollisionObject, r.m_localShapeInfo));
        // Keep the whole path open: every shape along it counts, not just the first.
        return m_closestHitFraction;
    }
};

// A shape that moved since its last sweep, looking for triggers, sweeps its path.
bool Sweeps(const ColliderState& st, bool looks) {
    return looks && st.sweepValid && (st.pose.getOrigin() - st.sweepFrom.getOrigin()).length2() > 1e-10f;
}

bool Live(const Collider* c) { return c && !c->destroyRequested() && c->isActiveAndEnabled(); }

}  // namespace

void PhysicsWorld::CollectTouches() {
    pairs_.BeginStep();
    enters_.clear();
    PlanQueries();
    KeepStillTouches();
    if (++queryStamp_ <= 0) queryStamp_ = 1;
    // Solid shapes only ever touch triggers: a body whose layers meet no trigger's has
    // nothing to look for.
    const LayerMask triggerLayers = TriggerLayers();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& st = *bodies_[i]->state_;
        if (st.triggers.empty() && st.solids.empty()) continue;  // a bare body touches nothing
        const uint64_t base = uint64_t(i) << 20;
        const btBroadphaseProxy* proxy = st.rb->getBroadphaseHandle();
        const bool solidsLook = proxy && (LayerMask(proxy->m_collisionFilterMask) & triggerLayers);
        bool compound = false, solidsStill = true;
        for (Collider* c : st.solids) {
            compound = compound || c->state_->mustQuery;
            solidsStill = solidsStill && !c->state_->queryMoved;
        }
        compound = compound && solidsLook;
        bodyTriggers_.clear();
        for (Collider* c : st.triggers) bodyTriggers_.push_back(c->state_->object.get());
        // Everything the body's queries below look at, found in one walk.
        candidates_->Clear();
        for (Collider* c : st.triggers)
            if (c->state_->mustQuery) candidates_->AddContact(c->state_->object.get());
        if (compound) candidates_->AddContact(st.rb.get());
        for (Collider* c : st.triggers)
            if (Sweeps(*c->state_, true)) candidates_->AddSweep(c->state_->shape.get(), c->state_->sweepFrom, c->state_->pose);
        for (Collider* c : st.solids)
            if (Sweeps(*c->state_, solidsLook))
                candidates_->AddSweep(c->state_->shape.get(), c->state_->sweepFrom, c->state_->pose);
        candidates_->Gather(world_->getBroadphase());
        for (Collider* c : st.triggers)
            if (c->state_->mustQuery)
                ContactQuery(c->state_->object.get(), c, c->state_->contactSeq, !c->state_->queryMoved);
        if (compound) ContactQuery(st.rb.get(), nullptr, st.contactSeq, solidsStill);
        for (size_t j = 0; j < st.triggers.size(); ++j) SweepQuery(st.triggers[j], base | (2u << 16) | j, true);
        for (size_t j = 0; j < st.solids.size(); ++j) SweepQuery(st.solids[j], base | (3u << 16) | j, solidsLook);
    }
    // A shape that did not move has its query pose already.
    for (ColliderState* state : colliderStates_) {
        ColliderState& st = *state;
        if (!st.queryMoved) continue;
        st.queryPose = st.pose;
        st.queryFresh = false;
    }
    pairs_.EndStep();
}

void PhysicsWorld::ContactQuery(btCollisionObject* object, Collider* self, uint64_t seq, bool still) {
    static thread_local std::vector<std::pair<Collider*, Collider*>> found;
    found.clear();
    TouchContacts cb;
    cb.self = object;
    cb.selfIsTrigger = self != nullptr;  // standalone riders of a body are its triggers
    cb.selfBody = self && self->state_->body ? self->state_->body->state_->rb.get() : nullptr;
    cb.stamp = queryStamp_;
    cb.movedOnly = still ? moveStamp_ : 0;
    cb.bodyTriggers = &bodyTriggers_;
    cb.out = &found;
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    cb.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    cb.m_collisionFilterMask = proxy->m_collisionFilterMask;
    candidates_->ContactTest(world_.get(), object, cb);
    object->setUserIndex2(queryStamp_);
    for (auto& [a, b] : found) {
        // A shape that stayed put would have found this touch in its own query.
        const ColliderState* other = b && b->state_ ? b->state_.get() : nullptr;
        const uint64_t at = other && !other->mustQuery ? std::min(seq, other->contactSeq) : seq;
        Touched(a, b, at, true);
    }
}

void PhysicsWorld::SweepQuery(Collider* c, uint64_t seq, bool looks) {
    ColliderState& st = *c->state_;
    if (!st.sweepValid) {
        st.sweepFrom = st.pose;
        st.sweepValid = true;
        return;
    }
    if (Sweeps(st, looks)) {
        static thread_local std::vector<std::pair<Collider*, Collider*>> found;
        found.clear();
        TouchSweep cb;
        cb.mover = c;
        cb.pairs = &pairs_;
        cb.bodyTriggers = &bodyTriggers_;
        cb.selfIsTrigger = st.boundAsTrigger;
        cb.self = st.object ? st.object.get() : st.body->state_->rb.get();
        cb.selfBody = st.body ? st.body->state_->rb.get() : nullptr;
        cb.out = &found;
        const btBroadphaseProxy* proxy = cb.self->getBroadphaseHandle();
        cb.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
        cb.m_collisionFilterMask = proxy->m_collisionFilterMask;
        candidates_->ConvexSweepTest(st.shape.get(), st.sweepFrom, st.pose, cb);
        // Passed through on the way: touching in this step, not where the shapes now stand.
        for (auto& [a, b] : found) Touched(a, b, seq, false);
    }
    st.sweepFrom = st.pose;
}

void PhysicsWorld::Touched(Collider* a, Collider* b, uint64_t seq, bool atRest) {
    if (!a || !b || a == b || !a->state_ || !b->state_) return;
    const ColliderState& sa = *a->state_;
    const ColliderState& sb = *b->state_;
    if (!sa.registered || !sb.registered) return;
    if (a->gameObject() == b->gameObject()) return;
    if (!sa.boundAsTrigger && !sb.boundAsTrigger) return;
    if (!sa.body && !sb.body) return;
    if (sa.body && sa.body == sb.body) return;
    if (!layers_.Collides(sa.layer, sb.layer)) return;
    if (pairs_.Touch(a->instanceId(), b->instanceId(), atRest)) enters_.push_back({seq, a, b});
}

namespace {

// Every component of the collider's object, and of its body's object when that differs.
void Notify(Collider* self, Collider* other) {
    Handle<GameObject> targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != self->gameObject())
        targets[1] = body->gameObject();
    std::vector<Handle<Component>> receivers;
    for (auto& target : targets) {
        GameObject* g = target.get();
        if (!g) continue;
        receivers.clear();
        for (const auto& comp : g->components()) receivers.emplace_back(comp.get());
        for (auto& h : receivers) {
            Component* comp = h.get();
            if (!comp || comp->destroyRequested()) continue;
            if (!Live(self) || !Live(other)) return;
            comp->OnTriggerEnter(other);
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverEnters() {
    auto enters = std::move(enters_);
    enters_.clear();
    std::stable_sort(enters.begin(), enters.end(), [](const Enter& x, const Enter& y) { return x.seq < y.seq; });
    for (auto& [seq, ha, hb] : enters) {
        Collider* a = ha.get();
        Collider* b = hb.get();
        if (!Live(a) || !Live(b)) continue;
        Notify(a, b);
        a = ha.get();
        b = hb.get();
        if (!Live(a) || !Live(b)) continue;
        Notify(b, a);
    }
}

}  // namespace kr
