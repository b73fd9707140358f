// Rigid bodies: gravity, the kinematic switch, forces and impulses, contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace kr::test {
namespace {

TEST_F(PhysicsTest, KinematicBodyHangsUntilSwitchedToDynamic) {
    GameObject* rider = Box("Rider", {0, 5, 0}, {1, 1, 1});
    Rigidbody* body = Body(rider, true);
    Frames(30);
    EXPECT_FLOAT_EQ(rider->transform()->position().y, 5.0f);
    body->setIsKinematic(false);
    Frames(30);  // half a second of free fall: about 1.2 units
    EXPECT_NEAR(rider->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(body->velocity().y, -4.0f);
    // The body is still falling fast at this moment, so the switch back has to drop that motion as
    // well as gravity; y is read right after it and may not change again.
    body->setIsKinematic(true);
    float y = rider->transform()->position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(rider->transform()->position().y, y);
}

TEST_F(PhysicsTest, AKinematicLimbMovedByHandTurnsDynamicWithTheVelocityOfItsLastStep) {
    // A limb that follows its bone has no solid shape while kinematic: it stays out of the world.
    GameObject* limb = GameObject::Create("Limb");
    Rigidbody* body = Body(limb, true, false);
    // One hand-made move and one 0.02 s frame go together, so the velocity a kinematic body should
    // report is the move divided by 0.02: 0.5 / 0.02 = 25.
    auto step = [&](const Vec3& move) {
        limb->transform()->setPosition(limb->transform()->position() + move);
        Frames(1, 0.02f);
    };
    step({0, 0, 0.5f});
    step({0, 0, 0.5f});
    EXPECT_NEAR(body->velocity().z, 25.0f, 1e-3f);
    step({0, 0, 0});
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-5f) << "standing still";
    // These two steps stand for 20 and then 10 units per second. An average over both would give
    // 15, so the expected 10 proves that the last step alone sets the velocity.
    step({0.4f, 0, 0});
    step({0.2f, 0, 0});  // asked for after two steps: the last one counts
    // The throw: it flies on at the speed its bone gave it.
    body->setIsKinematic(false);
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-3f);
    // Gravity is off for this body, so x changes at a steady 10 units per second: ten frames of
    // 0.02 s add 2 units.
    const float x = limb->transform()->position().x;
    Frames(10, 0.02f);
    EXPECT_NEAR(limb->transform()->position().x, x + 10.0f * 0.2f, 0.05f);
}

TEST_F(PhysicsTest, GravityCanBeChangedAndSwitchedOffPerBody) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    // Gravity is a setting of the whole world, not of one body, and the fixture's ResetSettings
    // puts the default back for the next test. After 50 * 0.02 = 1 s at 9 units per second squared
    // the falling box moves at -9.
    Physics::setGravity({0, -9, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9, 0));
    Rigidbody* falling = Body(Box("Falling", {0, 10, 0}, {1, 1, 1}), false);
    Rigidbody* floating = Body(Box("Floating", {5, 10, 0}, {1, 1, 1}), false, false);
    Frames(50, 0.02f);  // 50 steps of 0.02 s
    EXPECT_NEAR(falling->velocity().y, -9.0f, 0.05f);
    EXPECT_NEAR(floating->velocity().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 10.0f);
}

TEST_F(PhysicsTest, DynamicBoxComesToRestOnAStaticFloor) {
    // The road is centred at -0.5 and 1 thick, so its top is y = 0 and a unit crate rests with its
    // centre at 0.5.
    Box("Road", {0, -0.5f, 0}, {20, 1, 20}, false, 14);
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* body = Body(crate, false);
    // It falls for 0.7 s and settles: asleep half a second after it stops, not before.
    int stillSince = -1, asleepAt = -1;
    // The crate may be nearly still in the first frames, before gravity has built up speed.
    // Without this flag stillSince could be set there and the time to sleep would be measured from
    // the start of the fall.
    bool fell = false;
    // At most 3 s are run; the loop ends at the first frame that finds the body asleep, so
    // asleepAt holds that frame and stays -1 if it never sleeps.
    for (int frame = 0; frame < 180 && asleepAt < 0; ++frame) {
        Frames(1);
        const float speed = glm::length(body->velocity());
        fell = fell || speed > 1.0f;
        if (fell && speed < 0.05f && stillSince < 0) stillSince = frame;
        if (body->IsSleeping()) asleepAt = frame;
    }
    ASSERT_GE(stillSince, 0);
    ASSERT_GE(asleepAt, 0) << "never slept";
    // Half a second is 30 frames; the window of 20 to 45 frames, 0.33 to 0.75 s, catches both a
    // body that sleeps at once and one that sleeps far too late.
    EXPECT_GE(asleepAt - stillSince, 20);
    EXPECT_LE(asleepAt - stillSince, 45);
    Frames(30);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsTest, ABoxSlidingOnTheFloorStopsAsDryFrictionStopsIt) {
    // Friction 0.6 between any two solid shapes: a box sliding at v stops within
    // v^2 / (2 * 0.6 * g) and does not tumble doing it.
    Box("Floor", {0, -0.5f, 0}, {200, 1, 20}, false);
    // At 4 units per second the box should slide 16 / 11.772, about 1.36 units, and at 10 about
    // 8.49. The slower slide ends after 0.7 s and the faster after 1.7 s, well inside the 300
    // frames.
    for (float speed : {4.0f, 10.0f}) {
        SCOPED_TRACE(speed);
        GameObject* crate = Box("Crate", {-80, 0.5f, 0}, {1, 1, 1});
        Rigidbody* body = Body(crate, false);
        Frames(30);  // settled on the floor
        const float start = crate->transform()->position().x;
        body->setVelocity({speed, 0, 0});
        Frames(300);
        const float slid = crate->transform()->position().x - start;
        const float expected = speed * speed / (2.0f * 0.6f * 9.81f);
        EXPECT_NEAR(slid, expected, 0.15f * expected);
        EXPECT_LT(glm::length(body->velocity()), 0.01f);
        // A unit box lying on a face has its centre at 0.5, so a box left tilted on an edge or
        // corner fails here.
        EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
        // The next crate is made at the same spot, so this one must be gone first; the extra frame
        // lets the destruction take effect before then.
        GameObject::Destroy(crate);
        Frames(1);
    }
}

TEST_F(PhysicsTest, IgnoredLayersLetABoxFallThroughTheFloor) {
    // The pair is named road layer first and barrier layer second, and the barrier is the one that
    // moves. Two seconds of free fall cover about 19.6 units, so it ends far below the road's
    // underside at -1.
    Physics::IgnoreLayerCollision(14, 13, true);
    Box("Road", {0, -0.5f, 0}, {20, 1, 20}, false, 14);
    GameObject* barrier = Box("Barrier", {0, 3, 0}, {1, 1, 1}, false, 13);
    Body(barrier, false);
    Frames(120);
    EXPECT_LT(barrier->transform()->position().y, -2.0f);
}

struct ImpulseCase {
    const char* name;
    Vec3 offset;           // from the body's centre, where the impulse lands
    // The sign follows from offset cross impulse: (0.5, 0, 0) x (0, 0, 4) = (0, -2, 0), so a push
    // along +z on the +x side spins about -y, and one on the -x side about +y.
    float expectedSpinY;   // sign of the spin about +y: 0 none
};

// TEST_P needs the engine fixture and the parameter in one class; each case thus runs in an engine
// of its own.
class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, ImpulseAtAPointPushesAndSpins) {
    const ImpulseCase& c = GetParam();
    GameObject* barrier = Box("Barrier", {0, 10, 0}, {1, 1, 1});
    Rigidbody* body = Body(barrier, false, false);
    // The mass has to be set before the push, because the impulse is divided by it during the
    // call: 4 / 2 = 2 units per second.
    body->setMass(2.0f);
    body->AddForceAtPosition({0, 0, 4}, barrier->transform()->position() + c.offset, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);  // impulse over mass, at once
    Frames(1, 0.02f);
    Vec3 w = body->angularVelocity();
    if (c.expectedSpinY == 0.0f) {
        EXPECT_NEAR(glm::length(w), 0.0f, 1e-4f);
        EXPECT_EQ(barrier->transform()->rotation(), kQuatIdentity);
    } else {
        // Multiplying by the expected sign lets one check serve both sides. A uniform 2 kg unit
        // cube has an inertia of 1/3, so a turning impulse of 2 gives a spin of about 6, far above
        // the 0.5 asked for.
        EXPECT_GT(w.y * c.expectedSpinY, 0.5f);
        EXPECT_NEAR(w.x, 0.0f, 1e-4f);
        EXPECT_NEAR(w.z, 0.0f, 1e-4f);
        // The spin must also reach the transform, not just the reported angular velocity, so the
        // body gets a few more frames to turn visibly.
        Frames(5);
        EXPECT_GT(QuatAngle(barrier->transform()->rotation(), kQuatIdentity), 1.0f);
    }
    EXPECT_GT(barrier->transform()->position().z, 0.0f);
}

// The last argument makes each case's name the suffix of its test, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Points, ImpulseTest,
                         ::testing::Values(ImpulseCase{"Centre", {0, 0, 0}, 0.0f},
                                           ImpulseCase{"RightSide", {0.5f, 0, 0}, -1.0f},
                                           ImpulseCase{"LeftSide", {-0.5f, 0, 0}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceModesScaleByMassAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expectedVz;  // after one 0.02 s step, force (0, 0, 10) on a 2 kg body
    };
    // The four results are 0.1, 0.2, 5 and 10. Force and Impulse divide by the mass, Force and
    // Acceleration multiply by the step time, and VelocityChange does neither, so mixing up two
    // modes shows.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Every case adds its own body 5 units further along x, so the unit boxes of earlier cases
        // never touch the new one.
        Rigidbody* body = Body(Box("B", {x += 5, 0, 0}, {1, 1, 1}), false, false);
        body->setMass(2.0f);
        body->AddForce({0, 0, 10}, c.mode);
        Engine::Frame(0.02f);
        EXPECT_NEAR(body->velocity().z, c.expectedVz, 1e-4f);
    }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForces) {
    Rigidbody* body = Body(Box("Truck", {0, 0, 0}, {1, 1, 1}), true);
    body->AddForce({0, 0, 100}, ForceMode::Impulse);
    // If this velocity took hold, five frames at 5 units per second would lift the body by about
    // 0.4, and the exact comparison below would fail.
    body->setVelocity({0, 5, 0});
    Frames(5);
    EXPECT_EQ(body->transform()->position(), Vec3(0, 0, 0));
}

TEST_F(PhysicsTest, FrozenAxesStayPut) {
    Rigidbody* body = Body(Box("Racer", {0, 0, 0}, {1, 1, 1}), false);
    // Gravity is on and there is no floor, so the frozen y has a real pull to resist. The push
    // lands 0.5 off centre and would spin a free body, which puts the frozen rotation to the test;
    // z stays free and must move.
    body->setConstraints(kFreezePositionY | kFreezeRotation);
    body->AddForceAtPosition({0, 0, 5}, {0.5f, 0, 0}, ForceMode::Impulse);
    Frames(10);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 0.0f);
    EXPECT_GT(body->transform()->position().z, 0.1f);
    EXPECT_EQ(body->transform()->rotation(), kQuatIdentity);
}

TEST_F(PhysicsTest, KinematicMoverPushesADynamicBox) {
    GameObject* crate = Box("Crate", {0, 0, 2}, {1, 1, 1});
    // There is no floor here, so gravity is off to keep the crate level with the truck.
    Body(crate, false, false);
    GameObject* truck = Box("Truck", {0, 0, 0}, {1, 1, 1});
    Body(truck, true);
    // The Mover moves the transform, not the body, so the push relies on the speed derived from
    // that motion. The gap of 1 unit closes after 0.1 s and the truck ends near z = 5.
    truck->AddComponent<Mover>()->velocity = {0, 0, 10};
    Frames(30);
    // Unit boxes in contact have centres 1 apart; 0.9 allows a little overlap but not a truck that
    // has driven into the crate.
    EXPECT_GT(crate->transform()->position().z, truck->transform()->position().z + 0.9f);
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(PhysicsTest, ChildCollidersTumbleWithTheirBody) {
    // A racer's shell: the root holds the body and a trigger; the bike below is solid.
    Box("Road", {0, -0.5f, 0}, {40, 1, 40}, false, 14);
    GameObject* racer = Box("Racer", {0, 2, 0}, {1, 2, 2}, true);
    Rigidbody* body = Body(racer, false);
    GameObject* moto = Box("Moto", {0, 1.5f, 0}, {0.6f, 1, 2});
    // SetParent keeps the world position here, so the bike still spans y = 1 to 2 after it joins
    // the racer.
    moto->transform()->SetParent(racer->transform());
    // The impulse lands one unit behind the centre, so its upward part turns the racer about x
    // while the rest throws it forward.
    body->AddForceAtPosition(Vec3(0, 10, 7), racer->transform()->position() + Vec3(0, 0, -1), ForceMode::Impulse);
    Frames(240);
    // It lands on the bike's box, not on the trigger's, and not inside the road.
    Aabb motoBox = moto->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(motoBox.min.y, 0.0f, 0.08f);
    EXPECT_GT(racer->transform()->position().z, 1.0f);
}

TEST_F(PhysicsTest, BadMassIsLoggedAndRepaired) {
    // The capture has to exist before setMass runs, since the error is logged during that call. A
    // mass of zero would leave impulse over mass undefined, so a positive one must come back.
    LogCapture capture;
    Rigidbody* body = Body(Box("Heavy", {0, 0, 0}, {1, 1, 1}), false, false);
    body->setMass(0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody on \"Heavy\""));
    EXPECT_GT(body->mass(), 0.0f);
}


TEST_F(PhysicsTest, LimbBodiesUnderAFallingBodyKeepTheirOwnMotion) {
    // A ragdoll: the pelvis and a thigh below it both fly; the thigh is pushed sideways.
    // The limb's body joins first, so the world does not list parents before children.
    GameObject* pelvis = Box("Pelvis", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* thigh = Box("Thigh", {0.5f, 9.5f, 0}, {0.2f, 0.6f, 0.2f});
    thigh->transform()->SetParent(pelvis->transform());
    Rigidbody* thighBody = Body(thigh, false, false);
    Rigidbody* pelvisBody = Body(pelvis, false, false);
    pelvisBody->setVelocity({0, 3, 0});
    thighBody->setVelocity({5, 0, 0});
    Frames(25, 0.02f);  // half a second
    // In half a second the pelvis rises 3 * 0.5 = 1.5 and the thigh moves 5 * 0.5 = 2.5 sideways,
    // from 0.5 to 3. A thigh carried along by its parent's transform would end at y = 11 instead
    // of 9.5.
    EXPECT_NEAR(pelvis->transform()->position().y, 11.5f, 0.05f);
    EXPECT_NEAR(thigh->transform()->position().x, 3.0f, 0.05f);
    EXPECT_NEAR(thigh->transform()->position().y, 9.5f, 0.05f);
}


TEST_F(PhysicsTest, DragSlowsABodyDown) {
    struct Case {
        float drag;
        float expectedSpeed;  // after one second from 10 units per second, no gravity
    };
    // Each 0.02 s step divides the speed by 1 + drag * 0.02, so drag 1 leaves 10 / 1.02^50, about
    // 3.72, and drag 5 about 0.085. Smooth exponential decay would give 3.68 for drag 1, outside
    // the 0.02 tolerance, so the formula itself is checked.
    const Case cases[] = {{0.0f, 10.0f}, {1.0f, 10.0f * std::pow(1.0f / 1.02f, 50.0f)}, {5.0f, 10.0f * std::pow(1.0f / 1.1f, 50.0f)}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        Rigidbody* body = Body(Box("Puck", {x += 5, 0, 0}, {1, 1, 1}), false, false);
        body->setDrag(c.drag);
        body->setVelocity({0, 0, 10});
        for (int i = 0; i < 50; ++i) Engine::Frame(0.02f);
        EXPECT_NEAR(body->velocity().z, c.expectedSpeed, 0.02f);
    }
}

TEST_F(PhysicsTest, GravitySwitchedOnAtRunTime) {
    Rigidbody* body = Body(Box("Rocket", {0, 10, 0}, {1, 1, 1}), false, false);
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 10.0f);
    // The body hung still for ten frames, so its speed counts from this switch alone: 0.2 s of
    // gravity gives -1.96.
    body->setUseGravity(true);
    Frames(10, 0.02f);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 0.02f);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* body = Body(crate, false);
    Frames(10, 0.02f);
    // The height is read before the removal and compared exactly later, so the crate may not take
    // even one more falling step after Destroy.
    float y = crate->transform()->position().y;
    EXPECT_LT(y, 5.0f);
    Object::Destroy(body);
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, y);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // The ray proves that the collider is still in the world after its body has gone, and that the
    // hit no longer names a body.
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), crate);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

}  // namespace
}  // namespace kr::test
