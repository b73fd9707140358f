/*
 * Checks the transform hierarchy: how local values combine into world poses, how cached world
 * values are refreshed, and how parenting, searching and sibling order behave. Tests build small
 * trees of game objects, change local or world values, then read the result back through the
 * child. The Euler tests call the conversion functions directly and fix the rotation order that
 * the pose tests rely on. Expected values assume left-handed axes with +y up and +z forward.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine_fixture.h"

namespace kr::test {
namespace {

// Compares by component with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationScale) {
    auto* p = GameObject::Create("p")->transform();
    auto* c = GameObject::Create("c", p)->transform();
    p->setLocalPosition({10, 0, 0});
    p->setLocalEulerAngles({0, 90, 0});  // +z turns to +x
    p->setLocalScale({2, 2, 2});
    c->setLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw
    // turns it to (2,0,0), and the parent's position brings it to (12,0,0).
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    // Moving the parent moves the child (lazy world values are refreshed).
    p->setLocalPosition({0, 5, 0});
    ExpectNear(c->position(), {2, 5, 0});
}

TEST_F(TransformTest, ChangeCountMovesWhenAnythingAboveMovesAfterARead) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* other = GameObject::Create("other")->transform();
    // Each case moves something, then tells whether the leaf's world matrix may have changed.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool leafChanges;
    };
    // The cases run in order on one tree, so each starts from what the earlier ones left behind.
    // The fourth takes the middle object from the root and hangs it under another parent.
    const std::vector<Case> cases = {
        {"the leaf moves", [&] { leaf->setLocalPosition({0, 1, 0}); }, true},
        {"the root turns", [&] { root->setLocalEulerAngles({0, 30, 0}); }, true},
        {"the middle scales", [&] { mid->setLocalScale({2, 2, 2}); }, true},
        {"a new parent", [&] { mid->SetParent(other, false); }, true},
        {"an unrelated object moves", [&] { GameObject::Create("x")->transform()->setLocalPosition({5, 0, 0}); }, false},
        {"only read", [&] { (void)leaf->position(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)leaf->localToWorldMatrix();
        // Taken after the matrix was read, so the cached value is up to date and a later
        // difference comes from the action.
        const uint32_t before = leaf->changeCount();
        c.act();
        // Asks whether the count differs, not by how much: one action may raise it by more than
        // one.
        EXPECT_EQ(leaf->changeCount() != before, c.leafChanges);
    }
    // Two moves before the next read may count once, but never zero times.
    (void)leaf->localToWorldMatrix();
    const uint32_t before = leaf->changeCount();
    root->setLocalPosition({1, 0, 0});
    leaf->setLocalPosition({0, 2, 0});
    EXPECT_NE(leaf->changeCount(), before);
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Roll 90 then yaw 90: the right axis first turns up (roll), and yaw leaves it up.
    Quat q = EulerToQuat({0, 90, 90});
    ExpectNear(q * kVec3Right, {0, 1, 0});
    // Pitch 90 then yaw 90: forward first points down, yaw keeps it down.
    Quat q2 = EulerToQuat({90, 90, 0});
    ExpectNear(q2 * kVec3Forward, {0, -1, 0});
    // Pitch turns up to +z, then yaw turns +z to +x.
    ExpectNear(q2 * kVec3Up, {1, 0, 0});
}

TEST_F(TransformTest, EulerRoundTrip) {
    // Angles must come back in the 0 to 360 range, so a pitch of 350 may not return as -10. A
    // pitch of 80 stays short of 90, where yaw and roll turn about the same axis and can't be told
    // apart.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {0, 270, 0}, {80, 10, 300}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = QuatToEuler(EulerToQuat(e));
        // Different angle triples can describe one rotation, so this compares the rotations
        // themselves before the numbers are compared.
        EXPECT_LT(QuatAngle(EulerToQuat(back), EulerToQuat(e)), 0.01f);
        ExpectNear(back, e, 0.01f);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->setPosition({1, 2, 3});
    a->setEulerAngles({0, 30, 0});
    b->setPosition({-5, 0, 4});
    b->setEulerAngles({0, 90, 0});
    b->setLocalScale({2, 1, 1});
    Vec3 before = a->position();
    Quat rotBefore = a->rotation();
    // Keeping the world pose means new local values: the offset from b is (6,2,-1), undoing its
    // yaw gives (1,2,6), and dividing by its scale gives a local position of (0.5,2,6).
    a->SetParent(b, true);
    ExpectNear(a->position(), before);
    EXPECT_LT(QuatAngle(a->rotation(), rotBefore), 0.01f);
    // Without keeping the world pose the local values stay.
    Vec3 local = a->localPosition();
    // With no parent, local and world position are the same, so the object jumps to the local
    // values it had under b.
    a->SetParent(nullptr, false);
    ExpectNear(a->position(), local);
}

TEST_F(TransformTest, FindWalksPathsAndDeepSearchIsDepthFirst) {
    auto* root = GameObject::Create("Root")->transform();
    auto* body = GameObject::Create("Body", root)->transform();
    auto* rider = GameObject::Create("Rider", body)->transform();
    auto* other = GameObject::Create("Other", root)->transform();
    auto* deepHand = GameObject::Create("Hand", rider)->transform();
    GameObject::Create("Hand", other);  // later sibling branch, same name
    EXPECT_EQ(root->Find("Body/Rider"), rider);
    EXPECT_EQ(root->Find("Body"), body);
    EXPECT_EQ(root->Find("Rider"), nullptr);  // Find only walks direct children
    EXPECT_EQ(root->Find("Body/Nope"), nullptr);
    // This hand lies one level deeper than the one under "Other", so a search by levels would
    // return the wrong one.
    EXPECT_EQ(root->FindDeep("Hand"), deepHand);  // first branch first
    EXPECT_EQ(root->FindDeep("Missing"), nullptr);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    auto* root = GameObject::Create("Root")->transform();
    auto* a = GameObject::Create("a", root)->transform();
    auto* b = GameObject::Create("b", root)->transform();
    auto* c = GameObject::Create("c", root)->transform();
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(2), c);
    // The others shift back by one and keep their order: a, b, c becomes c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    auto* t = GameObject::Create("cam")->transform();
    t->setPosition({0, 5, -10});
    t->LookAt(Vec3{0, 0, 10});
    ExpectNear(t->forward(), glm::normalize(Vec3{0, -5, 20}));
    EXPECT_GT(t->up().y, 0.9f);
    // A right axis with no vertical part means the view has no roll.
    EXPECT_NEAR(t->right().y, 0.0f, 1e-4f);
    EXPECT_GT(t->right().x, 0.99f);  // left-handed: looking along +z, right is +x
}

TEST_F(TransformTest, ACycleIsRefused) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    // b is already below a, so this would close a loop. The call leaves both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    auto* t = GameObject::Create("t")->transform();
    t->setPosition({3, -1, 7});
    t->setEulerAngles({15, 40, -20});
    // Unequal scale makes the order matter: the inverse must take off position, then rotation,
    // then scale.
    t->setLocalScale({1, 2, 3});
    Vec3 p{0.5f, 2.0f, -4.0f};
    ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p);
}

}  // namespace
}  // namespace kr::test
