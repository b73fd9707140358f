// Sphere casts, ray casts and overlap tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace kr::test {
namespace {

// Pairs a layer mask with the name of the wall that a cast down the row should reach first.
struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expectedHit;  // null: nothing
};

class SphereCastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {
protected:
    void SetUp() override {
        // The engine must be running before any object is made, so the base set-up comes first.
        PhysicsTest::SetUp();
        // One wall per layer along +z; the cast starts at the origin and looks down the road.
        Box("IgnoreRaycast", {0, 0, 5}, {2, 2, 1}, false, kIgnoreRaycastLayer);
        Box("Default", {0, 0, 10}, {2, 2, 1}, false, kDefaultLayer);
        // This wall is a trigger, so the cases that expect it also show that casts report triggers
        // by default.
        Box("AI", {0, 0, 15}, {2, 2, 1}, true, 10);
        GameObject* road = Box("Road", {0, 0, 20}, {2, 2, 1}, false, 14);
        Body(road, true);  // a body on the road layer: the hit reports the body
    }
};

TEST_P(SphereCastMaskTest, HitsTheNearestColliderOnAMaskedLayer) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f, c.mask);
    // With nothing to find there is no hit to inspect, and the checks on its fields below must not
    // run.
    if (!c.expectedHit) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expectedHit);
    float wallZ = hit.collider->transform()->position().z;
    // For the wall at z = 10 the near face is at 9.5 and the ball's centre stops 0.5 before it, so
    // the distance is 9 while the contact point is at 9.5.
    EXPECT_NEAR(hit.distance, wallZ - 0.5f - 0.5f, 0.02f);  // wall face minus the ball's radius
    EXPECT_NEAR(hit.point.z, wallZ - 0.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
}

// The walls stand in order of distance, so each mask's answer is the nearest wall it lets through.
// An empty mask finds nothing; it does not fall back to the default layers.
INSTANTIATE_TEST_SUITE_P(
    Masks, SphereCastMaskTest,
    ::testing::Values(MaskCase{"DefaultMaskSkipsIgnoreRaycast", kDefaultRaycastLayers, "Default"},
                      MaskCase{"AllLayers", kAllLayers, "IgnoreRaycast"},
                      MaskCase{"OnlyAI", LayerBit(10), "AI"},
                      MaskCase{"AIOrRoad", LayerBit(10) | LayerBit(14), "AI"},
                      MaskCase{"OnlyRoad", LayerBit(14), "Road"},
                      MaskCase{"NothingOnMissiles", LayerBit(20), nullptr},
                      MaskCase{"EmptyMask", 0u, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SphereCastSkipsWhatItStartsInside) {
    // A projectile's own trigger sits around the cast's start.
    GameObject* rocket = GameObject::Create("Rocket");
    rocket->setLayer(20);
    rocket->AddComponent<SphereCollider>()->setRadius(0.5f);
    // The trigger has the same centre and radius as the cast sphere, so it overlaps it from the
    // start and would be the first hit if it were not skipped.
    rocket->GetComponent<SphereCollider>()->setIsTrigger(true);
    Box("Boss", {0, 0, 8}, {2, 2, 2}, false, 22);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Boss");
    // The boss's near face is at z = 7, so the ball's centre can travel 6.5 before it touches:
    // within a reach of 20 but not of 6.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 6.0f)) << "the boss is beyond reach";
}

TEST_F(PhysicsTest, CastsCanIgnoreTriggers) {
    Box("Pad", {0, 0, 5}, {2, 2, 1}, true);
    Box("Wall", {0, 0, 10}, {2, 2, 1}, false);
    RaycastHit hit;
    // The pad is a trigger in front of a solid wall, so the setting alone decides which of the two
    // the same ray reports.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Pad");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The sphere cast has to honour the setting as well, not just the ray.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 50.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
}

TEST_F(PhysicsTest, CastsSeeBodiesMovedThisFrame) {
    GameObject* truck = Box("Truck", {0, 0, 10}, {2, 2, 1});
    Rigidbody* body = Body(truck, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // No frame and no SyncTransforms comes between the move and the cast: an object with a body is
    // brought up to date by the query itself. The face is now at 4 - 0.5 = 3.5.
    truck->transform()->setPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // A move asked of the body counts at once too. The truck then spans x = 4 to 6, clear of the
    // ray along x = 0.
    body->MovePosition({5, 0, 4});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
}

TEST_F(PhysicsTest, StaticCollidersMovedByHandAreSeenAfterASync) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    wall->transform()->setPosition({0, 0, 4});
    // A wall without a body is not refreshed by a cast, unlike a moved body, so a caller that
    // moves one by hand syncs it or waits for a step.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    wall->transform()->setPosition({0, 0, 6});
    Frames(1, 0.02f);  // a step takes it too
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, HitOnAChildOfABodyNamesTheChildAndTheBody) {
    GameObject* racer = GameObject::Create("Racer");
    racer->transform()->setPosition({0, 0, 10});
    Body(racer, false, false);
    // The root has a body but no collider, so the hit can only come from this child. Its near face
    // is at 10 - 1 = 9.
    GameObject* moto = Box("Moto", {0, 0, 10}, {1, 1, 2});
    moto->transform()->SetParent(racer->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f));
    EXPECT_EQ(hit.collider->gameObject(), moto);
    EXPECT_EQ(hit.rigidbody(), racer->GetComponent<Rigidbody>());
    // A hit's transform is that of the body when there is one, while the collider still leads to
    // the exact part that was struck.
    EXPECT_EQ(hit.transform(), racer->transform());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsShapesItTouches) {
    // This box spans x = 0.7 to 1.7 and so reaches into the sphere of radius 1, while the far one
    // begins at 2.5. It is a trigger, and is found all the same.
    Box("Near", {1.2f, 0, 0}, {1, 1, 1}, true, 25);
    Box("Far", {3, 0, 0}, {1, 1, 1}, false, 25);
    Box("OtherLayer", {-1.2f, 0, 0}, {1, 1, 1}, false, 13);
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerBit(25));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "Near");
    // Without a mask the box on layer 13, which reaches in to x = -0.7, counts as well.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 2u);
}

TEST_F(PhysicsTest, OverlapBoundsFindsShapesWhoseBoxesMeetIt) {
    // A truck body with two solid parts, one inside the box and one beyond it.
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->setPosition({0, 0, 20});
    Body(truck, true);
    // The cab spans z = 18.5 to 19.5, inside the search box, and the trailer 35 to 45, beyond its
    // end at 30. Both hang on one body, so parts must be judged one by one and not by the body as
    // a whole.
    Box("Cab", {0, 0, 19}, {2, 2, 1}, false, 25)->transform()->SetParent(truck->transform());
    Box("Trailer", {0, 0, 40}, {2, 2, 10}, false, 25)->transform()->SetParent(truck->transform());
    Box("Diamond", {3, 1, 8}, {0.5f, 0.5f, 0.5f}, true, 25);
    Box("Behind", {0, 0, -5}, {1, 1, 1}, true, 25);
    Box("OtherLayer", {0, 0, 10}, {1, 1, 1}, false, 13);
    const Aabb ahead{{-6, -1, 0}, {6, 3, 30}};
    // The names are sorted so that the checks do not depend on the order in which the query
    // returns its colliders.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->gameObject()->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(Physics::OverlapBounds(ahead, LayerBit(25))), (std::vector<std::string>{"Cab", "Diamond"}));
    EXPECT_EQ(names(Physics::OverlapBounds(ahead, LayerBit(25), QueryTriggers::Ignore)),
              (std::vector<std::string>{"Cab"}));
    EXPECT_EQ(names(Physics::OverlapBounds(ahead)), (std::vector<std::string>{"Cab", "Diamond", "OtherLayer"}));
    // A body moved this frame is found where it is now.
    truck->transform()->setPosition({0, 0, 60});
    EXPECT_EQ(names(Physics::OverlapBounds(ahead, LayerBit(25))), (std::vector<std::string>{"Diamond"}));
}

TEST_F(PhysicsTest, DegenerateCastsFindNothing) {
    // The wall lies straight ahead at 1.5 units, so each miss below is due to the zero direction
    // or zero distance, and the last cast confirms that the wall can be hit.
    Box("Wall", {0, 0, 2}, {2, 2, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit, 10.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no limit by default
}

}  // namespace
}  // namespace kr::test
