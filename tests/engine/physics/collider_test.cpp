// Collider shapes: world bounds, scale, sizes, and prefab fields.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace kr::test {
namespace {

// The centre and size are in the object's own space, while the expected values are in world space,
// with extents as half sizes.
struct BoundsCase {
    const char* name;
    Vec3 position, eulerDegrees, scale;
    Vec3 center, size;
    Vec3 expectedCenter, expectedExtents;
};

class BoxBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoxBoundsTest, BoundsFollowTheTransformAndScale) {
    const BoundsCase& c = GetParam();
    GameObject* g = GameObject::Create("Truck");
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize(c.size);
    box->setCenter(c.center);
    // The transform changes after the collider is set up and no frame runs before bounds() is
    // read, so the bounds have to come from the current pose and scale.
    g->transform()->setPosition(c.position);
    g->transform()->setEulerAngles(c.eulerDegrees);
    g->transform()->setLocalScale(c.scale);
    Aabb b = box->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center()[i], c.expectedCenter[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.extents()[i], c.expectedExtents[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.size()[i], 2.0f * c.expectedExtents[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.min[i], c.expectedCenter[i] - c.expectedExtents[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.max[i], c.expectedCenter[i] + c.expectedExtents[i], 1e-4f) << "axis " << i;
    }
}

// The expected values follow by hand. Scaled: 2 * 2 / 2 = 2 along x. TurnedAboutY: a 90 degree
// turn swaps the x and z extents, 1 and 2. ScaledCentre: the offset 1 doubles to 2. TurnedCentre:
// the offset swings from +z to +x. Diagonal: a half size of 1 at 45 degrees reaches 1.41421.
INSTANTIATE_TEST_SUITE_P(
    Poses, BoxBoundsTest,
    ::testing::Values(BoundsCase{"Plain", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}, {1, 2, 3}, {1, 0.5f, 0.5f}},
                      BoundsCase{"Scaled", {1, 2, 3}, {0, 0, 0}, {2, 3, 1}, {0, 0, 0}, {2, 1, 1}, {1, 2, 3}, {2, 1.5f, 0.5f}},
                      BoundsCase{"TurnedAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 4}, {0, 0, 0}, {2, 0.5f, 1}},
                      BoundsCase{"ScaledCentre", {0, 0, 10}, {0, 0, 0}, {2, 2, 2}, {1, 0, 0}, {1, 1, 1}, {2, 0, 10}, {1, 1, 1}},
                      BoundsCase{"TurnedCentre", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 1, 1}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}},
                      BoundsCase{"Diagonal", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {1.41421f, 1, 1.41421f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsFollowAParentsScale) {
    GameObject* parent = GameObject::Create("Section");
    parent->transform()->setLocalScale({1, 1, 4});
    parent->transform()->setPosition({0, 0, 200});
    GameObject* child = Box("Barrier", {0, 0, 0}, {2, 2, 1});
    // With false the child keeps its local values instead of its world pose, so the parent's scale
    // really applies to it: z = 200 + 4 * 1 = 204, and the depth of 1 becomes 4.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->setLocalPosition({0, 1, 1});
    Aabb b = child->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center().z, 204.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, SphereBoundsUseTheLargestScaleAxis) {
    GameObject* g = GameObject::Create("Diamond");
    auto* ball = g->AddComponent<SphereCollider>();
    ball->setRadius(0.5f);
    ball->setCenter({0, 1, 0});
    // A sphere stays round, so one factor, the largest, scales its radius: 0.5 * 3 = 1.5 on every
    // axis. The centre offset still scales per axis, 1 * 3 = 3 along y.
    g->transform()->setLocalScale({1, 3, 2});
    Aabb b = ball->bounds();
    EXPECT_NEAR(b.extents().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents().z, 1.5f, 1e-5f);
    EXPECT_NEAR(b.center().y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->worldRadius(), 1.5f);
}

TEST_F(PhysicsTest, TheWorldShapeTakesTheScaleToo) {
    GameObject* ramp = Box("Ramp", {0, 0, 0}, {2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ramp->transform()->setLocalScale({1, 4, 1});
    // The ramp has no body, so its new scale needs a sync before a ray can see it. The setSize and
    // setCenter calls below are followed by rays without one.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    ramp->GetComponent<BoxCollider>()->setSize({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    // The top is centre plus half height, both times the scale of 4: first 1 * 4 = 4, then, with
    // the centre raised by 1, (1 + 1) * 4 = 8.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    ramp->GetComponent<BoxCollider>()->setCenter({0, 1, 0});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, ZeroOrNegativeSizesAreLoggedByNameAndMadeTiny) {
    struct Case {
        Vec3 size;
        bool bad;
    };
    // A side that is thin but positive is valid and must not be logged; zero and negative sides
    // are.
    const Case cases[] = {{{0, 1, 1}, true}, {{1, -2, 1}, true}, {{1, 1, 0.01f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.y);
        // Each pass captures afresh, so an error logged by an earlier case cannot satisfy or spoil
        // this one.
        LogCapture capture;
        GameObject* g = GameObject::Create("Flat");
        auto* box = g->AddComponent<BoxCollider>();
        box->setSize(c.size);
        EXPECT_EQ(capture.Contains(LogLevel::Error, "BoxCollider on \"Flat\""), c.bad);
        Aabb b = box->bounds();
        for (int i = 0; i < 3; ++i) EXPECT_GT(b.size()[i], 0.0f);
        Frames(1);  // the tiny shape steps without trouble
        Object::DestroyImmediate(g);
    }
    LogCapture capture;
    GameObject* g = GameObject::Create("Dot");
    g->AddComponent<SphereCollider>()->setRadius(-1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SphereCollider on \"Dot\""));
    EXPECT_GT(g->GetComponent<SphereCollider>()->bounds().size().x, 0.0f);
}

TEST_F(PhysicsTest, CollidersAreMadeByTypeNameWithTheirFields) {
    GameObject* g = GameObject::Create("FromFile");
    Component* c = g->AddComponent("BoxCollider");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<BoxCollider*>(c), nullptr);
    EXPECT_NE(g->AddComponent("SphereCollider"), nullptr);
    // The object now carries a body, which gives the check on the clone's attachedRigidbody its
    // point: a copy must not start out bound to the original's body.
    EXPECT_NE(g->AddComponent("Rigidbody"), nullptr);
    // Copies (prefab instances) take the settings, not the place in the world.
    auto* box = g->GetComponent<BoxCollider>();
    box->setSize({3, 4, 5});
    box->setIsTrigger(true);
    // The clone belongs to this pointer and is on no object; copied only borrows it for the
    // checks.
    auto copy = box->Clone();
    auto* copied = dynamic_cast<BoxCollider*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size(), Vec3(3, 4, 5));
    EXPECT_TRUE(copied->isTrigger());
    EXPECT_EQ(copied->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace kr::test
