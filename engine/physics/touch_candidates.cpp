#include "engine/physics/touch_candidates.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_touch.h"
#include "engine/physics/physics_state.h"

namespace kr {
namespace {

// Float error of the turn's angle worked out below, and of the world's own.
constexpr btScalar kAngleSlack = 2e-3f;
// Below this trace of a turn (about a third of a circle, where it is 0), the world's
// axis and angle may come out the long way round.
constexpr btScalar kLongWayTrace = 0.01f;
// Rounding in the ray tests may reach a hair past the ends of a sweep.
constexpr btScalar kRegionSlack = 1e-3f;

}  // namespace

void SweepExtents(const btConvexShape* shape, const btTransform& from, const btTransform& to, btVector3& lo,
                  btVector3& hi) {
    shape->getAabb(btTransform(from.getBasis(), btVector3(0, 0, 0)), lo, hi);
    const btMatrix3x3& a = from.getBasis();
    const btMatrix3x3& b = to.getBasis();
    // The turn from a to b is b * a^T; its trace is 1 + 2 cos(angle).
    const btScalar trace = a[0].dot(b[0]) + a[1].dot(b[1]) + a[2].dot(b[2]);
    btScalar angle = std::acos(std::clamp((trace - btScalar(1)) * btScalar(0.5), btScalar(-1), btScalar(1)));
    // Past a third of a circle the world may take the turn the long way round.
    if (trace < kLongWayTrace) angle = SIMD_2_PI - angle;
    const btScalar swing = (angle + kAngleSlack) * shape->getAngularMotionDisc();
    const btVector3 room(swing, swing, swing);
    lo -= room;
    hi += room;
}

namespace {

struct Collect final : btBroadphaseAabbCallback {
    std::vector<const btDbvtProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btDbvtProxy*>(proxy));
        return true;
    }
};

// One side of a pair as a contact test sees it: a lone shape, or one child of a compound.
struct Part {
    const btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
    int child = -1;
};

// A pair's answer without GJK, where separating axes settle it: two boxes, or a box and a
// compound of boxes of which at most one child plainly touches it and the rest are plainly
// apart (the order a compound reports several touching children in is Bullet's own).
struct Plain {
    BoxTouch verdict = BoxTouch::Unsure;
    Part a, b;  // the parts that touch
};

bool IsBox(const btCollisionShape* s) { return s->getShapeType() == BOX_SHAPE_PROXYTYPE; }

BoxTouch Classify(const Part& a, const Part& b) {
    return ClassifyBoxes(*static_cast<const btBoxShape*>(a.shape), a.pose, *static_cast<const btBoxShape*>(b.shape),
                         b.pose, kTouchTolerance);
}

// The compound's children against a box; `box` is the compound's partner.
Plain AgainstChildren(const btCollisionObject* compoundObject, const Part& box, bool compoundFirst) {
    const auto* compound = static_cast<const btCompoundShape*>(compoundObject->getCollisionShape());
    Plain out;
    out.verdict = BoxTouch::Apart;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* shape = compound->getChildShape(i);
        if (!IsBox(shape)) return {};
        const Part child{shape, compoundObject->getWorldTransform() * compound->getChildTransform(i), i};
        switch (Classify(child, box)) {
            case BoxTouch::Apart:
                break;
            case BoxTouch::Unsure:
                return {};
            case BoxTouch::Touching:
                if (out.verdict == BoxTouch::Touching) return {};
                out.verdict = BoxTouch::Touching;
                out.a = compoundFirst ? child : box;
                out.b = compoundFirst ? box : child;
                break;
        }
    }
    return out;
}

Plain PlainAnswer(const btCollisionObject* a, const btCollisionObject* b) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    const Part pa{sa, a->getWorldTransform()}, pb{sb, b->getWorldTransform()};
    if (IsBox(sa) && IsBox(sb)) return {Classify(pa, pb), pa, pb};
    if (sa->isCompound() && IsBox(sb)) return AgainstChildren(a, pb, true);
    if (IsBox(sa) && sb->isCompound()) return AgainstChildren(b, pa, false);
    return {};
}

}  // namespace

void TouchCandidates::Clear() {
    any_ = false;
    proxies_.clear();
    sweeps_.clear();
}

void TouchCandidates::Widen(const btVector3& lo, const btVector3& hi) {
    if (!any_) {
        lo_ = lo;
        hi_ = hi;
        any_ = true;
        return;
    }
    lo_.setMin(lo);
    hi_.setMax(hi);
}

void TouchCandidates::AddContact(const btCollisionObject* object) {
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    Widen(lo, hi);
}

void TouchCandidates::AddSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to) {
    btVector3 lo, hi;
    SweepExtents(shape, from, to, lo, hi);
    sweeps_.push_back({shape, from.getOrigin(), to.getOrigin(), lo, hi});
    btVector3 start = from.getOrigin(), end = from.getOrigin();
    start.setMin(to.getOrigin());
    end.setMax(to.getOrigin());
    const btVector3 slack(kRegionSlack, kRegionSlack, kRegionSlack);
    Widen(lo + start - slack, hi + end + slack);
}

void TouchCandidates::Gather(btBroadphaseInterface* broadphase) {
    proxies_.clear();
    if (!any_) return;
    Collect cb;
    cb.out = &proxies_;
    broadphase->aabbTest(lo_, hi_, cb);
}

void TouchCandidates::ContactTest(btCollisionWorld* world, btCollisionObject* object,
                                  btCollisionWorld::ContactResultCallback& cb) const {
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    for (const btDbvtProxy* proxy : proxies_) {
        // The proxy's own box, not the tree's wider leaf: what lies outside it cannot touch.
        if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi)) continue;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == object) continue;
        if (!cb.needsCollision(other->getBroadphaseHandle())) continue;
        const Plain plain = PlainAnswer(object, other);
        switch (plain.verdict) {
            case BoxTouch::Apart:
                break;
            case BoxTouch::Touching: {
                // Only the pair is wanted, not where its shapes meet.
                const btCollisionObjectWrapper self(nullptr, plain.a.shape, object, plain.a.pose, -1, plain.a.child);
                const btCollisionObjectWrapper met(nullptr, plain.b.shape, other, plain.b.pose, -1, plain.b.child);
                btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0);
                cb.addSingleResult(point, &self, -1, plain.a.child, &met, -1, plain.b.child);
                break;
            }
            case BoxTouch::Unsure:
                world->contactPairTest(object, other, cb);
                break;
        }
    }
}

void TouchCandidates::ConvexSweepTest(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                                      btCollisionWorld::ConvexResultCallback& cb) const {
    btVector3 lo, hi;
    auto known = std::find_if(sweeps_.begin(), sweeps_.end(), [&](const SweepBox& b) {
        return b.shape == shape && b.from == from.getOrigin() && b.to == to.getOrigin();
    });
    if (known != sweeps_.end()) {
        lo = known->lo;
        hi = known->hi;
    } else {
        SweepExtents(shape, from, to, lo, hi);
    }
    // The ray the broadphase follows, set up as the world's sweep sets it up.
    const btVector3 travel = to.getOrigin() - from.getOrigin();
    const btVector3 dir = travel.normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar length = dir.dot(travel);
    for (const btDbvtProxy* proxy : proxies_) {
        const btVector3 bounds[2] = {proxy->m_aabbMin - hi, proxy->m_aabbMax - lo};
        btScalar tmin = 1;
        if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, tmin, 0, length)) continue;
        if (cb.m_closestHitFraction == btScalar(0)) continue;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb.needsCollision(other->getBroadphaseHandle()))
            btCollisionWorld::objectQuerySingle(shape, from, to, other, other->getCollisionShape(),
                                                other->getWorldTransform(), cb, 0);
    }
}

}  // namespace kr
