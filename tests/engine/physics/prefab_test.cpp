// Physics components built from prefab JSON and copied by Instantiate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/prefab_loader.h"
#include "engine/core/resources.h"
#include "physics_fixture.h"

namespace kr::test {
namespace {

const char* kRacerShell = R"({
  "name": "Racer", "layer": 10,
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "mass": 80},
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 2], "center": [0, 1, 0]}
  ],
  "children": [
    {"name": "Moto", "layer": 10, "position": [0, 0.5, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.6, 1, 2]},
                    {"type": "SphereCollider", "radius": 0.4, "center": [0, 0, 0.2]}]}
  ]
})";

// The racer's root has a body and a trigger box, and the child adds two more triggers without a
// body of its own. The copies must rebuild those links among themselves.
TEST_F(PhysicsTest, PrefabCopiesJoinTheWorldWithTheirFields) {
    PendingRefs refs;
    GameObject* shell = BuildTreeFromJson(nlohmann::json::parse(kRacerShell), "Racer.json", "", true, refs);
    ASSERT_NE(shell, nullptr);
    GameObject* pad = Box("Pad", {0, 0.5f, 20}, {4, 1, 0.5f}, true, 16);

    // This copy stands on the pad and the other 20 units further on, so the counts below come from
    // the first one alone.
    GameObject* a = Instantiate(shell, Vec3(0, 0, 20), kQuatIdentity);
    GameObject* b = Instantiate(shell, Vec3(0, 0, 40), kQuatIdentity);
    for (GameObject* racer : {a, b}) {
        auto* body = racer->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FLOAT_EQ(body->mass(), 80.0f);
        auto* box = racer->GetComponent<BoxCollider>();
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->size(), Vec3(1, 2, 2));
        EXPECT_NEAR(box->bounds().center().y, 1.0f, 1e-5f);
        Transform* moto = racer->transform()->Find("Moto");
        ASSERT_NE(moto, nullptr);
        // The child's sphere must find the body on its own copy's root, neither the template's nor
        // the other racer's.
        EXPECT_EQ(moto->gameObject()->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    }
    // The log has to be in place before the first step, because the entries happen in that step.
    a->AddComponent<TriggerLog>();
    Frames(1, 0.02f);
    // The racer at the pad touches it with its own trigger and with both bike shapes.
    EXPECT_EQ(Log(pad)->count("Racer"), 1);
    EXPECT_EQ(Log(pad)->count("Moto"), 2);
    // One entry from the root's own box plus one for each of the child's two shapes.
    EXPECT_EQ(Log(a)->count("Pad"), 3) << "the body's object hears of its children's entries too";
    Object::DestroyImmediate(shell);
}

}  // namespace
}  // namespace kr::test
