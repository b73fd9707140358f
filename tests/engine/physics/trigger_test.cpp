// Trigger entries through real components and the engine's frame loop.
#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "physics_fixture.h"

namespace kr::test {
namespace {

struct EnterCase {
    const char* name;
    // Builds the scene; returns the two objects whose logs must each see the other once.
    std::function<std::pair<GameObject*, GameObject*>()> build;
    int frames;
};

class TriggerEnterTest : public PhysicsTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(TriggerEnterTest, BothObjectsHearOfTheOverlapExactlyOnce) {
    auto [a, b] = GetParam().build();
    Frames(GetParam().frames);
    EXPECT_EQ(Log(a)->count(b->name()), 1);
    EXPECT_EQ(Log(b)->count(a->name()), 1);
    EXPECT_EQ(Log(a)->total(), 1);
    EXPECT_EQ(Log(b)->total(), 1);
}

std::pair<GameObject*, GameObject*> StaticTriggerKinematicMover() {
    GameObject* gate = MakeBox("Gate", {0, 0, 10}, {4, 4, 2}, true);
    GameObject* racer = MakeBox("Racer", {0, 0, 0}, {1, 1, 1}, false);
    racer->AddComponent<Rigidbody>()->setIsKinematic(true);
    racer->AddComponent<Mover>()->velocity = {0, 0, 10};  // lingers inside for many steps
    return {gate, racer};
}

std::pair<GameObject*, GameObject*> TriggerOnTheMover() {
    GameObject* racer = MakeBox("Racer", {0, 0, 0}, {1, 1, 1}, true);
    racer->AddComponent<Rigidbody>()->setIsKinematic(true);
    racer->AddComponent<Mover>()->velocity = {0, 0, 10};
    GameObject* barrier = MakeBox("Barrier", {0, 0, 10}, {2, 2, 2}, false);
    return {racer, barrier};
}

std::pair<GameObject*, GameObject*> DynamicBodyFallsIntoTrigger() {
    GameObject* pad = MakeBox("Pad", {0, 0, 0}, {4, 1, 4}, true);
    GameObject* crate = MakeBox("Crate", {0, 4, 0}, {1, 1, 1}, false);
    crate->AddComponent<Rigidbody>();
    // A floor under the pad, so the crate comes to rest inside it instead of leaving.
    MakeBox("Floor", {0, -0.6f, 0}, {10, 0.2f, 10}, false);
    return {pad, crate};
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerEnterTest,
                         ::testing::Values(EnterCase{"StaticTriggerKinematicMover", StaticTriggerKinematicMover, 120},
                                           EnterCase{"TriggerOnTheMover", TriggerOnTheMover, 120},
                                           EnterCase{"DynamicBodyFallsIntoTrigger", DynamicBodyFallsIntoTrigger, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LeavingAndComingBackEntersAgain) {
    GameObject* gate = Box("Gate", {0, 0, 5}, {2, 2, 1}, true);
    GameObject* racer = Box("Racer", {0, 0, 0}, {1, 1, 1});
    Body(racer, true);
    const float path[] = {5, 5, 0, 5, 5, 10, 5};  // in, stay, out, in, stay, out, in
    int expected[] = {1, 1, 1, 2, 2, 2, 3};
    for (size_t i = 0; i < std::size(path); ++i) {
        racer->transform()->setPosition({0, 0, path[i]});
        Frames(3);
        SCOPED_TRACE(i);
        EXPECT_EQ(Log(gate)->count("Racer"), expected[i]);
    }
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverReportEachOther) {
    GameObject* a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* b = Box("B", {0, 0, 0.5f}, {2, 2, 2}, false);
    Frames(5);
    EXPECT_EQ(Log(a)->total(), 0);
    EXPECT_EQ(Log(b)->total(), 0);
}

TEST_F(PhysicsTest, TwoSolidBodiesDoNotReportTriggers) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
    GameObject* b = Box("B", {0, 0, 0.5f}, {1, 1, 1});
    Body(a, true);
    Body(b, true);
    Frames(5);
    EXPECT_EQ(Log(a)->total(), 0);
    EXPECT_EQ(Log(b)->total(), 0);
}

TEST_F(PhysicsTest, ShapesMustReallyOverlapNotJustTheirBoxes) {
    // A ball near the corner of a box: their bounding boxes overlap, the shapes do not.
    GameObject* box = Box("Box", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition({1.6f, 1.6f, 1.6f});
    ball->AddComponent<SphereCollider>()->setRadius(0.9f);
    ball->AddComponent<TriggerLog>();
    Body(ball, true);
    ASSERT_TRUE(box->GetComponent<BoxCollider>()->bounds().Intersects(ball->GetComponent<SphereCollider>()->bounds()));
    Frames(3);
    EXPECT_EQ(Log(box)->total(), 0);
    ball->transform()->setPosition({1.6f, 0, 0});  // now the ball reaches into the face
    Frames(3);
    EXPECT_EQ(Log(box)->count("Ball"), 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotTrigger) {
    struct Case {
        bool ignore;
        int expected;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.ignore);
        Engine::Init({});
        Physics::ResetSettings();
        Physics::IgnoreLayerCollision(10, 16, c.ignore);
        GameObject* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true, 16);
        GameObject* racer = Box("Racer", {0, 0, 0.5f}, {1, 1, 1}, true, 10);
        Body(racer, true);
        Frames(3);
        EXPECT_EQ(Log(pad)->total(), c.expected);
        EXPECT_EQ(Log(racer)->total(), c.expected);
    }
}

TEST_F(PhysicsTest, LayerChangedAtRunTimeIsSeenByTheNextStep) {
    Physics::IgnoreLayerCollision(10, 16, true);
    GameObject* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true, 16);
    GameObject* racer = Box("Racer", {0, 0, 0.5f}, {1, 1, 1}, true, 10);
    Body(racer, true);
    Frames(3);
    EXPECT_EQ(Log(pad)->total(), 0);
    racer->setLayer(11);
    Frames(3);
    EXPECT_EQ(Log(pad)->count("Racer"), 1);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    GameObject* racer = GameObject::Create("Racer");
    racer->AddComponent<TriggerLog>();
    Body(racer, true);
    GameObject* moto = Box("Moto", {0, 0, 0}, {1, 1, 2}, true);
    moto->transform()->SetParent(racer->transform());
    GameObject* diamond = Box("Diamond", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, true);
    EXPECT_EQ(moto->GetComponent<BoxCollider>()->attachedRigidbody(), racer->GetComponent<Rigidbody>());
    racer->transform()->setPosition({0, 0, 5});
    Frames(2);
    EXPECT_EQ(Log(moto)->count("Diamond"), 1);
    EXPECT_EQ(Log(racer)->count("Diamond"), 1);
    EXPECT_EQ(Log(diamond)->count("Moto"), 1);
}

TEST_F(PhysicsTest, ShapesOfOneBodyNeverTouchEachOtherButEachMeetsAGate) {
    // A racer like the game's: a trigger box on the body, a solid moto and a trigger shield
    // inside it, all overlapping one another the whole way, and a thin gate across its path.
    GameObject* racer = Box("Racer", {0, 0, -6}, {1, 1.6f, 2.2f}, true);
    Body(racer, true);
    GameObject* moto = Box("Moto", {0, 0, -6}, {0.8f, 1.2f, 2}, false);
    moto->transform()->SetParent(racer->transform());
    GameObject* shield = Box("Shield", {0, 0, -6}, {1.2f, 1, 1}, true);
    shield->transform()->SetParent(racer->transform());
    GameObject* gate = Box("Gate", {0, 0, 0}, {6, 3, 0.1f}, true);
    // 200 u/s: no step ends with a shape inside the gate, only the sweeps see it.
    for (int i = 0; i < 5; ++i) {
        racer->transform()->setPosition({0, 0, -6.0f + 4.0f * float(i)});
        Frames(1, 0.02f);
    }
    for (GameObject* g : {racer, moto, shield}) {
        SCOPED_TRACE(g->name());
        // The body's object hears its riders' touches too.
        EXPECT_EQ(Log(g)->count("Gate"), g == racer ? 3 : 1);
        for (const char* own : {"Racer", "Moto", "Shield"}) EXPECT_EQ(Log(g)->count(own), 0) << own;
    }
    EXPECT_EQ(Log(gate)->total(), 3);
}

TEST_F(PhysicsTest, EachSolidShapeOfABodyMeetsATriggerAsItself) {
    // A body with two solid boxes four apart, set down by a short pad or on a long one: its
    // shapes never move, so the contact test alone must say which box touches.
    struct Case {
        Vec3 at;
        int padBack, padFront, longBack, longFront;
    };
    const Case cases[] = {
        {{0, 0, 2}, 1, 0, 0, 0},   // only the back box on the pad
        {{0, 0, -2}, 0, 1, 0, 0},  // only the front box
        {{0, 0, 6}, 0, 0, 0, 0},   // neither
        {{10, 0, 0}, 0, 0, 1, 1},  // both on the long pad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.z + c.at.x);
        Engine::Init({});
        Physics::ResetSettings();
        GameObject* pad = Box("Pad", {0, 0, 0}, {2, 2, 1}, true);
        GameObject* longPad = Box("LongPad", {10, 0, 0}, {2, 2, 10}, true);
        GameObject* body = GameObject::Create("Body");
        body->transform()->setPosition(c.at);
        Body(body, true);
        GameObject* front = Box("Front", c.at + Vec3(0, 0, 2), {1, 1, 1});
        GameObject* back = Box("Back", c.at - Vec3(0, 0, 2), {1, 1, 1});
        for (GameObject* g : {front, back}) g->transform()->SetParent(body->transform());
        Frames(3);
        EXPECT_EQ(Log(pad)->count("Back"), c.padBack);
        EXPECT_EQ(Log(pad)->count("Front"), c.padFront);
        EXPECT_EQ(Log(longPad)->count("Back"), c.longBack);
        EXPECT_EQ(Log(longPad)->count("Front"), c.longFront);
        EXPECT_EQ(Log(back)->count("Pad") + Log(back)->count("LongPad"), c.padBack + c.longBack);
        EXPECT_EQ(Log(front)->count("Pad") + Log(front)->count("LongPad"), c.padFront + c.longFront);
    }
}

TEST_F(PhysicsTest, AShapeTurningInPlaceReachesWhatItTurnsInto) {
    // A long plank spins about its centre; a parked racer stands where only the turned plank
    // reaches. It must enter once when the plank comes round, and not before.
    GameObject* plank = Box("Plank", {0, 0, 0}, {4, 0.2f, 0.2f}, true);
    GameObject* racer = Box("Racer", {0, 0, 1.5f}, {0.3f, 0.3f, 0.3f}, true);
    Body(racer, true);
    int enteredAt = -1;
    for (int step = 1; step <= 18; ++step) {  // 10 degrees a step, a quarter turn in all
        plank->transform()->setRotation(EulerToQuat({0, 10.0f * float(step), 0}));
        Frames(1, 0.02f);
        if (enteredAt < 0 && Log(racer)->count("Plank") > 0) enteredAt = step;
    }
    // The plank (half as thick as it is wide, 0.1) covers the racer's near face (z = 1.35,
    // |x| <= 0.15) once 1.35 / tan(a) <= 0.15 + 0.1 / sin(a): from about 79.5 degrees on.
    EXPECT_EQ(enteredAt, 8);
    EXPECT_EQ(Log(racer)->count("Plank"), 1);
}

TEST_F(PhysicsTest, ColliderDestroyedDuringTheStepGetsNoCallback) {
    // Two racers reach the gate in the same step; the first one's handler destroys the other.
    GameObject* gate = Box("Gate", {0, 0, 0}, {4, 2, 1}, true);
    GameObject* first = Box("First", {-1, 0, -3}, {1, 1, 1}, true);
    GameObject* second = Box("Second", {1, 0, -3}, {1, 1, 1}, true);
    Body(first, true);
    Body(second, true);
    Handle<GameObject> secondHandle = second;
    Log(first)->onEnter = [&](Collider*) { Object::Destroy(secondHandle.get()); };
    int secondHeard = 0;
    Log(second)->onEnter = [&](Collider*) { ++secondHeard; };
    Frames(1);
    first->transform()->setPosition({-1, 0, 0});
    second->transform()->setPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(Log(first)->count("Gate"), 1);
    EXPECT_EQ(Log(gate)->count("First"), 1);
    EXPECT_EQ(Log(gate)->count("Second"), 0);
    EXPECT_EQ(secondHeard, 0);
    EXPECT_FALSE(secondHandle);
    Frames(3);
    EXPECT_EQ(Log(gate)->total(), 1);
}

class DestroyInFixedUpdate final : public Component {
    KR_COMPONENT(DestroyInFixedUpdate)
    Handle<GameObject> victim;
    void FixedUpdate() override { Object::Destroy(victim.get()); }
};

TEST_F(PhysicsTest, ColliderDestroyedBeforeTheStepLeavesTheWorldAtOnce) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {4, 2, 1}, true);
    GameObject* racer = Box("Racer", {0, 0, 0}, {1, 1, 1}, true);
    Body(racer, true);
    GameObject::Create("Killer")->AddComponent<DestroyInFixedUpdate>()->victim = racer;
    Frames(1, 0.02f);  // the killer's FixedUpdate runs before the frame's one physics step
    EXPECT_EQ(Log(gate)->total(), 0);
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 0.2f)) EXPECT_NE(c->gameObject()->name(), "Racer");
    Frames(3);
    EXPECT_EQ(Log(gate)->total(), 0);
}

TEST_F(PhysicsTest, DisabledColliderLeavesAndReentersWhenEnabledAgain) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* racer = Box("Racer", {0, 0, 0}, {1, 1, 1});
    Body(racer, true);
    Frames(2);
    EXPECT_EQ(Log(gate)->count("Racer"), 1);
    racer->GetComponent<BoxCollider>()->setEnabled(false);
    Frames(2);
    EXPECT_EQ(Log(gate)->count("Racer"), 1);
    racer->GetComponent<BoxCollider>()->setEnabled(true);
    Frames(2);
    EXPECT_EQ(Log(gate)->count("Racer"), 2);
    racer->SetActive(false);
    Frames(2);
    racer->SetActive(true);
    Frames(2);
    EXPECT_EQ(Log(gate)->count("Racer"), 3);
}

}  // namespace
}  // namespace kr::test
