// A solid bed inside an instantiated prefab tree holds a body that turns from kinematic to
// dynamic above it, whichever way the tree got to its place; a body with trigger shapes
// only has nothing to land with and falls through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/core/prefab_loader.h"
#include "engine/core/resources.h"
#include "physics_fixture.h"

namespace kr::test {
namespace {

constexpr int kBedLayer = 27;

// A 200-unit piece of road: a trigger surface and, under it, a solid bed with its top at 0.
const char* kPiece = R"({
  "name": "Piece",
  "children": [
    {"name": "Surface", "layer": 14, "position": [0, 0, 100],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 0.2, 200]}]},
    {"name": "Bed", "layer": 27, "position": [0, -0.5, 100],
     "components": [{"type": "BoxCollider", "size": [12, 1, 200]}]}
  ]
})";

// A parked crate: kinematic, its trigger on the root, and a solid child on the bed's layer.
const char* kCrate = R"({
  "name": "Crate", "layer": 13,
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "mass": 1},
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1], "center": [0, 0.5, 0]}
  ],
  "children": [
    {"name": "Solid", "layer": 27,
     "components": [{"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}]}
  ]
})";

const char* kTriggerOnlyCrate = R"({
  "name": "Crate", "layer": 13,
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "mass": 1},
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1], "center": [0, 0.5, 0]}
  ]
})";

struct BedCase {
    const char* name;
    const char* crate;
    bool pieceMovedLate;    // the piece reaches its place after the crate has joined
    bool roadStartsHidden;  // the road's root is inactive until just before the knock
    bool bedLayerIgnored;   // the crate's solid layer ignores the bed's
    bool holds;
};

class SolidBedTest : public PhysicsTest, public ::testing::WithParamInterface<BedCase> {};

TEST_P(SolidBedTest, FreedBodyLandsOnTheBed) {
    const BedCase& bc = GetParam();
    if (bc.bedLayerIgnored) Physics::IgnoreLayerCollision(kBedLayer, kBedLayer, true);
    PendingRefs refs;
    GameObject* piece = BuildTreeFromJson(nlohmann::json::parse(kPiece), "Piece.json", "", true, refs);
    GameObject* crate = BuildTreeFromJson(nlohmann::json::parse(bc.crate), "Crate.json", "", true, refs);
    GameObject* road = GameObject::Create("Road");
    if (bc.roadStartsHidden) road->SetActive(false);
    GameObject* p = Instantiate(piece, road->transform());
    if (!bc.pieceMovedLate) p->transform()->setLocalPosition({0, 0, 150});
    GameObject* section = GameObject::Create("Section", road->transform());
    GameObject* c = Instantiate(crate, section->transform());
    c->transform()->setLocalPosition({0, 2, 50});
    section->transform()->setLocalPosition({0, 0, 150});  // the crate now stands over z 200
    Frames(5, 0.02f);
    if (bc.roadStartsHidden) road->SetActive(true);
    if (bc.pieceMovedLate) p->transform()->setLocalPosition({0, 0, 150});
    Frames(1, 0.02f);

    auto* body = c->GetComponent<Rigidbody>();
    body->setIsKinematic(false);
    body->AddForce({0, 8, 0}, ForceMode::Impulse);
    float lowest = 1e9f;
    for (int i = 0; i < 250; ++i) {
        Frames(1, 0.02f);
        lowest = std::min(lowest, c->transform()->position().y);
    }
    const Vec3 end = c->transform()->position();
    if (bc.holds) {
        EXPECT_GT(lowest, -0.2f);
        EXPECT_NEAR(end.y, 0.0f, 0.02f) << "rests on the bed's top";
        EXPECT_NEAR(end.z, 200.0f, 0.01f);
        EXPECT_LT(glm::length(body->velocity()), 0.01f);
    } else {
        EXPECT_LT(end.y, -50.0f) << "nothing held it";
    }
    Object::DestroyImmediate(piece);
    Object::DestroyImmediate(crate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolidBedTest,
    ::testing::Values(BedCase{"PlacedPiece", kCrate, false, false, false, true},
                      BedCase{"PieceMovedAfterTheCrateJoined", kCrate, true, false, false, true},
                      BedCase{"RoadShownLate", kCrate, false, true, false, true},
                      BedCase{"TriggerOnlyBody", kTriggerOnlyCrate, false, false, false, false},
                      BedCase{"BedLayerIgnored", kCrate, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kr::test
