// A racer must enter a thin trigger once however far it moves between two steps.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace kr::test {
namespace {

struct CrossingCase {
    float speed;  // world units per second
    int fps;
    float startZ;       // chosen so no frame ends with the racer inside the trigger
    bool triggerRacer;  // the racer's own collider is the trigger (else the gate is)
};

class TunnellingTest : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TunnellingTest, FastRacerEntersAThinTriggerExactlyOnce) {
    const CrossingCase c = GetParam();
    GameObject* gate = Box("Gate", {0, 0, 20}, {4, 4, 0.5f}, !c.triggerRacer);
    GameObject* racer = Box("Racer", {0, 0, c.startZ}, {1, 1, 0.2f}, c.triggerRacer);
    Body(racer, true);
    auto* mover = racer->AddComponent<Mover>();
    mover->velocity = {0, 0, c.speed};
    bool endedInside = false;
    mover->afterMove = [&] {
        endedInside |= racer->GetComponent<BoxCollider>()->bounds().Intersects(gate->GetComponent<BoxCollider>()->bounds());
    };
    const int frames = int(60.0f / c.speed * float(c.fps)) + 4;  // well past z = 60
    for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / float(c.fps));
    ASSERT_GT(racer->transform()->position().z, 40.0f);
    EXPECT_FALSE(endedInside) << "the case should jump over the trigger between frames";
    EXPECT_EQ(Log(gate)->count("Racer"), 1);
    EXPECT_EQ(Log(racer)->count("Gate"), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TunnellingTest,
                         ::testing::Values(CrossingCase{50, 30, 0.8333f, false}, CrossingCase{50, 30, 0.8333f, true},
                                           CrossingCase{150, 30, 2.5f, false}, CrossingCase{400, 30, 0.0f, true},
                                           CrossingCase{400, 60, 3.3333f, false}),
                         [](const auto& info) {
                             const CrossingCase& c = info.param;
                             return std::to_string(int(c.speed)) + "PerSecondAt" + std::to_string(c.fps) + "Fps" +
                                    (c.triggerRacer ? "TriggerOnRacer" : "TriggerOnGate");
                         });

TEST_F(PhysicsTest, FastDynamicBodyEntersAThinTriggerOnce) {
    // A barrier kicked at 100 units per second moves 2 units a step; the pad is 0.3 thick.
    GameObject* pad = Box("Pad", {0, 0, 11}, {4, 4, 0.3f}, true);
    GameObject* barrier = Box("Barrier", {0, 0, 0}, {1, 1, 0.4f});
    Rigidbody* body = Body(barrier, false, false);
    body->setVelocity({0, 0, 100});
    Frames(20, 0.02f);
    EXPECT_GT(barrier->transform()->position().z, 30.0f);
    EXPECT_EQ(Log(pad)->count("Barrier"), 1);
    EXPECT_EQ(Log(barrier)->count("Pad"), 1);
}

TEST_F(PhysicsTest, MovePositionSweepsThroughTriggersOnTheWay) {
    GameObject* pads[3];
    for (int i = 0; i < 3; ++i) pads[i] = Box("Pad" + std::to_string(i), {0, 0, 5.0f + 5.0f * float(i)}, {2, 2, 0.3f}, true);
    GameObject* truck = Box("Truck", {0, 0, 0}, {1, 1, 1});
    Rigidbody* body = Body(truck, true);
    Frames(1, 0.02f);
    body->MovePosition({0, 0, 30});
    EXPECT_EQ(body->position(), Vec3(0, 0, 30));
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(truck->transform()->position().z, 30.0f);
    for (GameObject* pad : pads) EXPECT_EQ(Log(pad)->count("Truck"), 1) << pad->name();
    EXPECT_EQ(Log(truck)->total(), 3);
}

}  // namespace
}  // namespace kr::test
