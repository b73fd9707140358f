// Knocked road objects land on the road bed and come to rest there; the bed is invisible
// to racers and leaves the obstacle records alone.
#include <algorithm>
#include <string>

#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/runner_const.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/knock_away.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/road_traffic.h"
#include "road_fixture.h"

namespace kr {
namespace {

// Counts every collider that touches its object's trigger, by layer.
class BedProbe final : public Component {
    KR_COMPONENT(BedProbe)
public:
    Handle<GameObject> watched;
    int bedTouches = 0, watchedTouches = 0;
    void OnTriggerEnter(Collider* other) override {
        if (other->gameObject()->layer() == RoadBed::LAYER) ++bedTouches;
        const Rigidbody* body = other->attachedRigidbody();
        if (body && body->gameObject() == watched.get()) ++watchedTouches;
    }
};
KR_REGISTER_COMPONENT(BedProbe);

// One road object knocked the way a racer's contact knocks it.
struct Knock {
    const char* prefab;
    float x;
    float speed;     // the racer's
    Vec3 wobble;     // the contact's random point in the unit ball
    float strength;  // the contact's kick, the top of its range
    float peakAtMost;  // how high its lowest point may rise above the road
    float aheadAtLeast, aheadAtMost;  // where along the road it comes to rest
    bool tips;  // a light one, or one struck straight up from behind, tips over
};

class RoadBedTest : public RoadTest, public ::testing::WithParamInterface<Knock> {
protected:
    static constexpr float kZ = 420.0f;  // on the third piece of level 10's road

    GameObject* Place(const char* prefab, float x) {
        GameObject* g = InstantiateResource(prefab);
        EXPECT_NE(g, nullptr) << prefab;
        if (g) g->transform()->setPosition({x, 0.0f, kZ});
        return g;
    }
    static Collider* Solid(GameObject* g) {
        auto* k = g->GetComponent<KnockedSolid>();
        return k ? k->solid() : nullptr;
    }
};

TEST_P(RoadBedTest, KnockedObjectFliesLowAndRestsOnTheRoad) {
    const Knock& k = GetParam();
    MakeUser(kZ - 300.0f);  // too far for a truck to start driving
    BuildLevel(LevelData::datas()[10]);
    GameObject* obj = Place(k.prefab, k.x);
    ASSERT_NE(obj, nullptr);
    Frames(3);
    Collider* solid = Solid(obj);
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->enabled()) << "a standing object is a trigger only";

    auto* body = obj->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A truck that was hit is a wreck and drives no more, as the contact handling marks it.
    if (obj->GetComponent<Runner_Car>()) obj->AddComponent<BarrierInfo>()->Dead = true;
    KnockAway::Apply(*body, {0, 0, 1}, k.speed, k.wobble, k.strength);
    float highest = 0.0f, lowest = 1e9f, tilt = 1.0f;
    int restFrame = -1;
    for (int i = 0; i < 50 * 8; ++i) {
        Frames(1);
        tilt = std::min(tilt, obj->transform()->up().y);
        const Aabb b = solid->bounds();
        highest = std::max(highest, b.min.y);
        lowest = std::min(lowest, b.min.y);
        if (glm::length(body->velocity()) < 0.05f) {
            if (restFrame < 0) restFrame = i;
        } else {
            restFrame = -1;
        }
    }
    EXPECT_TRUE(solid->enabled());
    EXPECT_LT(highest, k.peakAtMost) << "it stays low over the road";
    // A landing dips into the bed for a step before it is pushed out.
    EXPECT_GT(lowest, -0.2f) << "it never falls through the road";
    EXPECT_NEAR(solid->bounds().min.y, 0.0f, 0.06f) << "it lies on the road";
    EXPECT_GE(restFrame, 0) << "it has come to rest";
    EXPECT_LT(restFrame * kFrame, 5.0f) << "within a few seconds";
    const float ahead = obj->transform()->position().z - kZ;
    EXPECT_GE(ahead, k.aheadAtLeast) << "carried along by the racer's run";
    EXPECT_LE(ahead, k.aheadAtMost);
    if (k.tips) {
        EXPECT_LT(tilt, 0.9f) << "it tipped";
    }
}

// Straight up is the wobble that throws highest; sideways and back the ones that throw least.
constexpr Vec3 kUp{0, 0, -1}, kSide{1, 0, 0}, kBack{0, 0, -0.2f};

INSTANTIATE_TEST_SUITE_P(Props, RoadBedTest,
                         ::testing::Values(Knock{"Road/Cone", 4.0f, 50, kUp, 24, 3.5f, 10, 60, true},
                                           Knock{"Road/Cone", -2.0f, 35, kSide, 24, 3.5f, 10, 60, true},
                                           Knock{"Road/Cone", 2.0f, 0, kUp, 24, 3.5f, -1, 3, true},
                                           Knock{"Road/Barrier", 2.0f, 50, kUp, 24, 1.5f, 10, 60, true},
                                           Knock{"Road/Barrier", -4.0f, 35, kBack, 24, 1.5f, 10, 60, true},
                                           Knock{"Road/Crate", -3.0f, 50, kUp, 24, 1.5f, 10, 60, true},
                                           Knock{"Road/Crate", 3.0f, 35, kSide, 24, 1.5f, 10, 60, false},
                                           Knock{"Road/Truck", 0.0f, 50, kUp, 69, 0.05f, -0.5f, 1, false},
                                           Knock{"Road/Tanker", -4.0f, 35, kSide, 69, 0.05f, -0.5f, 1, false},
                                           Knock{"Road/BossTruck", 4.0f, 50, kUp, 69, 0.05f, -0.5f, 1, false}),
                         [](const auto& info) {
                             return std::string(info.param.prefab).substr(5) + "_" + std::to_string(info.index);
                         });

TEST_F(RoadTest, ParkedAgainAnObjectIsATriggerOnly) {
    MakeUser(0.0f);
    BuildLevel(LevelData::datas()[10]);
    GameObject* truck = InstantiateResource("Road/Truck");
    ASSERT_NE(truck, nullptr);
    truck->transform()->setPosition({0.0f, 0.0f, 300.0f});
    Frames(2);
    auto* body = truck->GetComponent<Rigidbody>();
    Collider* solid = truck->GetComponent<KnockedSolid>()->solid();
    body->setIsKinematic(false);
    Frames(1);
    EXPECT_TRUE(solid->isActiveAndEnabled());
    body->setIsKinematic(true);
    Frames(1);
    EXPECT_FALSE(solid->isActiveAndEnabled());
}

TEST_F(RoadTest, ObjectKnockedOffTheBedIsParkedFarBelowTheRoad) {
    MakeUser(0.0f);
    BuildLevel(LevelData::datas()[10]);
    // A cone by the bed's far edge (it ends 300 either side), flung over it, and one beside
    // the road, knocked along the bed, which must go on tumbling as before.
    GameObject* lost = InstantiateResource("Road/Cone");
    GameObject* kept = InstantiateResource("Road/Cone");
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(kept, nullptr);
    lost->transform()->setPosition({296.0f, 0.0f, 420.0f});
    kept->transform()->setPosition({-8.0f, 0.0f, 420.0f});
    Frames(2);
    for (GameObject* g : {lost, kept}) {
        auto* body = g->GetComponent<Rigidbody>();
        body->setIsKinematic(false);
        body->AddForce(Vec3(g == lost ? 40.0f : -8.0f, 16.0f, 0.0f), ForceMode::VelocityChange);
    }
    auto* body = lost->GetComponent<Rigidbody>();
    int frames = 0;
    while (!body->isKinematic() && frames < 50 * 10) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(body->isKinematic()) << "still falling at y " << lost->transform()->position().y;
    const Vec3 parked = lost->transform()->position();
    EXPECT_GT(parked.x, 300.0f) << "it left over the edge";
    EXPECT_LT(parked.y, -KnockedSolid::LOST_DEPTH);
    EXPECT_GT(parked.y, -KnockedSolid::LOST_DEPTH - 2.0f) << "parked as soon as it was that deep";
    EXPECT_FALSE(lost->GetComponent<KnockedSolid>()->solid()->enabled());
    Frames(50);
    EXPECT_EQ(lost->transform()->position(), parked) << "and stays there";
    EXPECT_FALSE(kept->GetComponent<Rigidbody>()->isKinematic()) << "one still on the bed is left to the physics";
    EXPECT_GT(kept->transform()->position().y, -1.0f);
}

TEST_F(RoadTest, RacersNeverTouchTheBed) {
    MakeUser(0.0f);
    BuildLevel(LevelData::datas()[10]);
    // A racer-like trigger body riding along the road surface, its box down to the bed.
    GameObject* racer = GameObject::Create("Racer");
    racer->setLayer(RunnerConst::LAYER_AI);
    racer->transform()->setPosition({1.0f, 0.0f, 60.0f});
    racer->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* box = racer->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({1.0f, 1.6f, 2.2f});
    box->setCenter({0.0f, 0.8f, 0.0f});
    auto* probe = racer->AddComponent<BedProbe>();
    // And a knocked barrier lying across its way.
    GameObject* barrier = InstantiateResource("Road/Barrier");
    barrier->transform()->setPosition({1.0f, 0.0f, 100.0f});
    probe->watched = barrier;
    Frames(2);
    barrier->GetComponent<Rigidbody>()->setIsKinematic(false);
    Frames(100);
    ASSERT_TRUE(barrier->GetComponent<KnockedSolid>()->solid()->enabled());
    for (int i = 0; i < 200; ++i) {
        racer->transform()->setPosition(racer->transform()->position() + Vec3(0, 0, 0.5f));
        Frames(1);
    }
    EXPECT_EQ(probe->bedTouches, 0) << "the bed and knocked shapes are not for racers";
    EXPECT_EQ(probe->watchedTouches, 1) << "the barrier's own trigger still is, once";
}

TEST_F(RoadTest, KnockedShapesAreNoObstacleRecords) {
    MakeUser(0.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[10]);
    int barriers = 0, records = 0;
    for (const auto& h : road->chunkList) {
        Runner_Chunk* chunk = h.get();
        ASSERT_NE(chunk, nullptr);
        records += chunk->barrierCount();
        for (Collider* c : chunk->GetComponentsInChildren<Collider>(true))
            if (c->isTrigger()) ++barriers;
        for (const auto& info : chunk->barrierList) EXPECT_NE(info->gameObject()->layer(), RoadBed::LAYER);
    }
    int boosts = 0;
    for (const auto& h : road->chunkList) boosts += int(h->boostList.size());
    EXPECT_EQ(records + boosts, barriers) << "one record or boost per trigger, none for solid shapes";
    EXPECT_EQ(road->TotalBarriersCount(), records);
}

}  // namespace
}  // namespace kr
