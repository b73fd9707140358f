#pragma once
// TouchCandidates: the objects a body's trigger queries can meet, found with one walk of the
// broadphase per body instead of one walk per query. Each query then looks at the candidates
// its own walk would have reached, in the order that walk reaches them, less those whose own
// box (not the tree's wider leaf) it cannot reach: so what it finds, and the order it finds
// it in, stay as a full contact test or convex sweep would give them. Internal to the
// physics module.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace kr {

// The box about a sweep's origin that holds the shape in every pose the sweep turns it
// through: its box as it starts, widened by as far as its farthest point swings over the
// turn. That is the box the world's own sweep works out, a hair wider, without the world's
// axis-and-angle round trip: the sweep then tests a shape it cannot meet now and then, and
// meets what the world's sweep would meet.
void SweepExtents(const btConvexShape* shape, const btTransform& from, const btTransform& to, btVector3& lo,
                  btVector3& hi);

class TouchCandidates {
public:
    // Starts an empty region for the next body.
    void Clear();
    // Widens the region by what a contact test of object looks at.
    void AddContact(const btCollisionObject* object);
    // Widens the region by what a sweep of shape from `from` to `to` passes through.
    void AddSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to);
    bool empty() const { return !any_; }
    // One walk of the broadphase (a btDbvtBroadphase) over the region.
    void Gather(btBroadphaseInterface* broadphase);

    // btCollisionWorld::contactTest of object, over the candidates only. Box pairs that
    // plainly overlap (see box_touch.h) come as one point at distance 0 with no place on
    // either shape; those plainly further apart than the touch tolerance come not at all.
    void ContactTest(btCollisionWorld* world, btCollisionObject* object,
                     btCollisionWorld::ContactResultCallback& cb) const;
    // btCollisionWorld::convexSweepTest, over the candidates only (no allowed penetration).
    void ConvexSweepTest(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                         btCollisionWorld::ConvexResultCallback& cb) const;

private:
    // A sweep's turning box, worked out once for the region and again for its test.
    struct SweepBox {
        const btConvexShape* shape;
        btVector3 from, to, lo, hi;
    };
    void Widen(const btVector3& lo, const btVector3& hi);

    btVector3 lo_, hi_;
    bool any_ = false;
    std::vector<const btDbvtProxy*> proxies_;
    std::vector<SweepBox> sweeps_;
};

}  // namespace kr
