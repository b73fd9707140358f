// The autopilot's lane choice against things placed on an empty road.
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/race/race_autopilot.h"
#include "game/race/runner_const.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

struct Thing {
    int layer;
    float x, z, width;
};

struct Case {
    const char* what;
    std::vector<Thing> things;
    float racerX;
    // The chosen lane must keep this far from every given x (trucks and barriers), or be
    // this lane exactly when wanted >= -6.
    std::vector<float> avoidX;
    float wanted;
};

class AutopilotLanes : public RaceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AutopilotLanes, PicksASafeOrRewardingLane) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    for (const Thing& t : c.things) {
        GameObject* g = GameObject::Create("Thing");
        g->setLayer(t.layer);
        g->transform()->setPosition({t.x, 1.0f, t.z});
        auto* box = g->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({t.width, 2.0f, 4.0f});
        g->AddComponent<Rigidbody>()->setIsKinematic(true);
    }
    Frames(2);
    Physics::SyncTransforms();
    const float lane = RaceAutopilot::ChooseLane(c.racerX, 0.0f, c.racerX);
    for (float x : c.avoidX) EXPECT_GT(std::fabs(lane - x), 1.8f) << "lane " << lane;
    if (c.wanted >= -6.0f) {
        EXPECT_FLOAT_EQ(lane, c.wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Road, AutopilotLanes,
    ::testing::Values(
        Case{"empty road: stay", {}, 0.0f, {}, 0.0f},
        Case{"truck ahead in the lane", {{RunnerConst::LAYER_CAR, 0.0f, 60.0f, 2.6f}}, 0.0f, {0.0f}, -9.0f},
        Case{"far truck is still seen", {{RunnerConst::LAYER_CAR, 1.5f, 150.0f, 2.6f}}, 1.5f, {1.5f}, -9.0f},
        Case{"truck behind is ignored", {{RunnerConst::LAYER_CAR, 0.0f, -20.0f, 2.6f}}, 0.0f, {}, 0.0f},
        Case{"barriers across all but one lane",
             {{RunnerConst::LAYER_BARRIER, -3.0f, 30.0f, 6.5f}, {RunnerConst::LAYER_BARRIER, 3.0f, 30.0f, 3.5f}},
             0.0f, {-3.0f, 3.0f}, -9.0f},
        Case{"diamonds draw it over", {{RunnerConst::LAYER_DIAMOND, 3.0f, 30.0f, 0.8f},
                                      {RunnerConst::LAYER_DIAMOND, 3.0f, 40.0f, 0.8f},
                                      {RunnerConst::LAYER_DIAMOND, 3.0f, 50.0f, 0.8f}},
             0.0f, {}, 3.0f},
        Case{"a truck beats diamonds in its lane", {{RunnerConst::LAYER_DIAMOND, -3.0f, 30.0f, 0.8f},
                                                   {RunnerConst::LAYER_DIAMOND, -3.0f, 40.0f, 0.8f},
                                                   {RunnerConst::LAYER_CAR, -3.0f, 90.0f, 2.6f}},
             -3.0f, {-3.0f}, -9.0f}));

}  // namespace
}  // namespace kr
