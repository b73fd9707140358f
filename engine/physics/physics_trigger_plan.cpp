// Which trigger queries a step needs. A collider that has not moved since the last step
// touches what it touched then, unless something it touched, or might touch, moved: so
// only moved shapes query, and pairs of two shapes that stayed put carry over. Static
// shapes never query; one moved by hand makes the body shapes near it query as before.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>

#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {
namespace {

// Wider than any contact Bullet reports as a touch, so the test below never misses one.
constexpr float kNearMargin = 0.1f;

struct Box {
    btVector3 lo, hi;
};

Box ShapeBox(const ColliderState& st) {
    Box b;
    st.shape->getAabb(st.pose, b.lo, b.hi);
    const btVector3 m(kNearMargin, kNearMargin, kNearMargin);
    b.lo -= m;
    b.hi += m;
    return b;
}

// A box that holds the shape, read from the broadphase for a shape standing alone there (no
// shape math): a larger box only makes a shape query when it need not, never the reverse.
Box HoldingBox(const ColliderState& st) {
    const btBroadphaseProxy* proxy = st.object ? st.object->getBroadphaseHandle() : nullptr;
    if (!proxy) return ShapeBox(st);
    const btVector3 m(kNearMargin, kNearMargin, kNearMargin);
    return {proxy->m_aabbMin - m, proxy->m_aabbMax + m};
}

bool Overlap(const Box& a, const Box& b) {
    for (int i = 0; i < 3; ++i)
        if (a.lo[i] > b.hi[i] || b.lo[i] > a.hi[i]) return false;
    return true;
}

// Moved static shapes sorted along z (the road), for the near test of each body shape.
class MovedStatics {
public:
    void Clear() {
        boxes_.clear();
        longest_ = 0;
    }
    void Add(const Box& b) {
        boxes_.push_back(b);
        longest_ = std::max(longest_, b.hi.z() - b.lo.z());
    }
    void Sort() {
        std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.lo.z() < b.lo.z(); });
    }
    bool empty() const { return boxes_.empty(); }
    bool Near(const Box& b) const {
        auto it = std::lower_bound(boxes_.begin(), boxes_.end(), b.lo.z() - longest_,
                                   [](const Box& x, float z) { return x.lo.z() < z; });
        for (; it != boxes_.end() && it->lo.z() <= b.hi.z(); ++it)
            if (Overlap(*it, b)) return true;
        return false;
    }

private:
    std::vector<Box> boxes_;
    float longest_ = 0;
};

}  // namespace

void PhysicsWorld::RefreshAllQueries() {
    for (ColliderState* st : colliderStates_) st->queryFresh = true;
}

void PhysicsWorld::PlanQueries() {
    static thread_local MovedStatics statics;
    statics.Clear();
    if (++moveStamp_ <= 0) moveStamp_ = 1;
    for (ColliderState* state : colliderStates_) {
        ColliderState& st = *state;
        st.queryMoved = st.queryFresh || !(st.pose == st.queryPose);
        st.mustQuery = st.queryMoved;
        st.contactSeq = UINT64_MAX;  // a static shape never queries
        if (!st.queryMoved) continue;
        if (st.object) st.object->setUserIndex3(moveStamp_);
        if (!st.body) statics.Add(ShapeBox(st));
    }
    statics.Sort();
    // The order of the step's queries, body by body: trigger contacts, the compound's
    // contact, trigger sweeps, solid sweeps. A touch keeps the place where it would have
    // been found had every shape queried.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& b = *bodies_[i]->state_;
        if (b.triggers.empty() && b.solids.empty()) continue;  // a bare body never queries
        const uint64_t base = uint64_t(i) << 20;
        for (size_t j = 0; j < b.triggers.size(); ++j) b.triggers[j]->state_->contactSeq = base | (0u << 16) | j;
        b.contactSeq = base | (1u << 16);
        bool solidMoved = false;
        for (Collider* c : b.solids) {
            c->state_->contactSeq = b.contactSeq;
            solidMoved = solidMoved || c->state_->queryMoved;
        }
        if (solidMoved) b.rb->setUserIndex3(moveStamp_);
        if (statics.empty()) continue;
        auto nearMoved = [&](Collider* c) {
            ColliderState& st = *c->state_;
            if (!st.mustQuery && statics.Near(HoldingBox(st))) st.mustQuery = true;
        };
        for (Collider* c : b.triggers) nearMoved(c);
        for (Collider* c : b.solids) nearMoved(c);
    }
}

void PhysicsWorld::KeepStillTouches() {
    pairs_.KeepIf([&](uint64_t a, uint64_t b) {
        auto ia = byId_.find(a), ib = byId_.find(b);
        if (ia == byId_.end() || ib == byId_.end()) return false;
        return !ia->second->state_->queryMoved && !ib->second->state_->queryMoved;
    });
}

}  // namespace kr
