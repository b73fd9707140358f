// Shapes that stay put are not tested again each step; what they touch must still come
// out as if every shape were tested: entries once, leavings seen, and hand-moved statics
// entering resting bodies.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace kr::test {
namespace {

TEST_F(PhysicsTest, ParkedBodiesTouchingEachOtherEnterOnce) {
    GameObject* a = Box("A", {0, 0, 0}, {2, 1, 1}, true, 13);
    GameObject* b = Box("B", {1.5f, 0, 0}, {2, 1, 1}, true, 13);
    Body(a, true);
    Body(b, true);
    Frames(30);
    EXPECT_EQ(Log(a)->count("B"), 1);
    EXPECT_EQ(Log(b)->count("A"), 1);
}

TEST_F(PhysicsTest, StaticMovedByHandIntoAParkedBodyEnters) {
    GameObject* parked = Box("Parked", {0, 0, 0}, {1, 1, 1}, true, 13);
    Body(parked, true);
    GameObject* gem = Box("Gem", {0, 0, 10}, {1, 1, 1}, true, 25);
    Frames(5);
    EXPECT_EQ(Log(parked)->total(), 0);
    // A spinning static pick-up turning into the parked body's box, then moved in whole.
    gem->transform()->setPosition({0, 0, 1.1f});
    Frames(2);
    EXPECT_EQ(Log(parked)->count("Gem"), 0) << "still apart";
    gem->transform()->setEulerAngles({0, 45, 0});
    Frames(2);
    EXPECT_EQ(Log(parked)->count("Gem"), 1) << "a corner turned into it";
    gem->transform()->setPosition({0, 0, 8});
    Frames(2);
    gem->transform()->setPosition({0, 0, 0.5f});
    Frames(2);
    EXPECT_EQ(Log(parked)->count("Gem"), 2) << "out and back in";
}

TEST_F(PhysicsTest, LayerMatrixChangeIsSeenByShapesAtRest) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, true, 12);
    GameObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, true, 13);
    Body(a, true);
    Body(b, true);
    Frames(3);
    ASSERT_EQ(Log(a)->count("B"), 1);
    Physics::IgnoreLayerCollision(12, 13, true);
    Frames(3);
    Physics::IgnoreLayerCollision(12, 13, false);
    Frames(3);
    EXPECT_EQ(Log(a)->count("B"), 2) << "apart while ignored, so a new entry after";
}

}  // namespace
}  // namespace kr::test
