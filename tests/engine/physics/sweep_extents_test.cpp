// The box a trigger sweep looks in always holds the box the world's own sweep would look in,
// and is hardly any wider for the turns a shape makes in a step.
#include <gtest/gtest.h>

#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>

#include <random>

#include "engine/physics/touch_candidates.h"

namespace kr {
namespace {

// As btCollisionWorld::convexSweepTest works it out.
void WorldsSweepBox(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& lo,
                    btVector3& hi) {
    btVector3 linVel, angVel;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linVel, angVel);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(from.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angVel, 1.0f, lo, hi);
}

TEST(SweepExtentsTest, HoldsTheWorldsSweepBoxForEveryTurn) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto axis = [&] { return btVector3(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f).normalized(); };
    // Turns from none at all through a hair to half a circle, the racers' being small.
    const float turns[] = {0.0f, 1e-6f, 1e-4f, 0.01f, 0.2f, 1.0f, 3.1f};
    btBoxShape box(btVector3(0.5f, 0.8f, 1.1f));
    btSphereShape ball(0.4f);
    for (const btConvexShape* shape : {static_cast<const btConvexShape*>(&box), static_cast<const btConvexShape*>(&ball)}) {
        for (float turn : turns) {
            for (int n = 0; n < 200; ++n) {
                SCOPED_TRACE(testing::Message() << shape->getName() << " turn " << turn << " pair " << n);
                const btTransform from(btQuaternion(axis(), 6.28f * unit(rng)), btVector3(unit(rng), 0, 40 * unit(rng)));
                const btTransform to(btQuaternion(axis(), turn) * from.getRotation(),
                                     from.getOrigin() + btVector3(0, 0, 0.7f));
                btVector3 lo, hi, worldLo, worldHi;
                SweepExtents(shape, from, to, lo, hi);
                WorldsSweepBox(*shape, from, to, worldLo, worldHi);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_LE(lo[i], worldLo[i]) << "axis " << i;
                    ASSERT_GE(hi[i], worldHi[i]) << "axis " << i;
                    // Past a third of a circle the world itself may go the short or the long way.
                    if (turn > 2.0f) continue;
                    EXPECT_LT(worldLo[i] - lo[i], 0.01f) << "axis " << i;
                    EXPECT_LT(hi[i] - worldHi[i], 0.01f) << "axis " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kr
