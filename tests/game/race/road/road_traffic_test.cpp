// Oncoming trucks: parked until the user comes near, then driving at the racers, recycled
// behind them while their place is still ahead, and left alone once wrecked.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/runner_const.h"
#include "game/race/road/knock_away.h"
#include "game/race/road/road_traffic.h"
#include "road_fixture.h"

namespace kr {
namespace {

// Counts the trucks that touch it, as a racer's trigger would.
class TruckProbe final : public Component {
    KR_COMPONENT(TruckProbe)
public:
    int touches = 0;
    void OnTriggerEnter(Collider* other) override {
        // Counts entries, not frames of contact, so a truck that stays inside the box adds one.
        // Objects on other layers are ignored.
        if (other && other->gameObject()->layer() == RunnerConst::LAYER_CAR) ++touches;
    }
};
KR_REGISTER_COMPONENT(TruckProbe);

// Puts one hand-placed truck on the road and keeps a handle to its BarrierInfo, so a test can
// wreck the truck by setting Dead without staging a real collision.
class TrafficTest : public RoadTest {
protected:
    // A road builder with nothing on it, and one truck from the shared prefab at z.
    Runner_Car* MakeTruck(float z) {
        // A truck does not drive in a scene without a road builder, as NoRoadBuilderNoTraffic
        // checks, so one has to exist even though the test places the truck itself.
        BuildLevel(LevelData::datas()[9]);  // boss road: scenery only
        GameObject* truck = InstantiateResource("Road/Truck");
        EXPECT_NE(truck, nullptr);
        truck->transform()->setPosition({4.0f, 0.0f, z});
        auto* info = truck->AddComponent<BarrierInfo>();
        info->Init({2.6f, 3.6f, 8.0f});
        mInfo = info;
        return truck->GetComponent<Runner_Car>();
    }
    float TruckZ(Runner_Car* car) { return car->transform()->position().z; }
    Handle<BarrierInfo> mInfo;
};

TEST_F(TrafficTest, TruckPrefabIsAnOncomingKinematicTrigger) {
    Runner_Car* car = MakeTruck(300.0f);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject()->layer(), RunnerConst::LAYER_CAR);
    Rigidbody* rb = car->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
}

// Starts with a gap of 300, where the truck must stay put, then closes it to 140, where it must
// wake. Its speed is then measured from the distance covered.
TEST_F(TrafficTest, ParkedUntilTheUserComesNearThenDrivesAtFortyToOneTwentyPerSecond) {
    Transform* user = MakeUser(0.0f);
    Runner_Car* car = MakeTruck(300.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(TruckZ(car), 300.0f);
    EXPECT_FALSE(car->driving());
    // The factor is checked while the truck is still parked, so it must already be chosen before
    // the truck wakes.
    EXPECT_GE(car->speedFactor(), RoadTraffic::SPEED_FACTOR_MIN);
    EXPECT_LE(car->speedFactor(), RoadTraffic::SPEED_FACTOR_MAX);

    user->setPosition({0.0f, 0.0f, 160.0f});
    Frames(2);  // the frame it wakes, then one more so a move has been applied
    const float z0 = TruckZ(car);
    Frames(25);  // half a second
    // Oncoming trucks drive towards lower z, so the start minus the end is positive. With a factor
    // of 3 the truck covers 30 units in the 0.5 s, which gives 60 per second, or 20 times the
    // factor.
    const float speed = (z0 - TruckZ(car)) / (25 * kFrame);
    EXPECT_TRUE(car->driving());
    EXPECT_NEAR(speed, 20.0f * car->speedFactor(), 0.5f);
    EXPECT_GE(speed, 39.0f);
    EXPECT_LE(speed, 121.0f);
    EXPECT_FLOAT_EQ(car->transform()->position().x, 4.0f);
}

TEST_F(TrafficTest, PassedTruckComesAgainFromItsPlaceWhileThatIsAhead) {
    Transform* user = MakeUser(160.0f);
    Runner_Car* car = MakeTruck(300.0f);
    // Drive it past the user, who stands still.
    for (int i = 0; i < 400 && car->recycles() == 0; ++i) Frames(1);
    // The loop also ends after 400 frames, and this tells the two exits apart. Those 8 seconds are
    // enough even at 40 per second: 320 units against a gap of 140.
    ASSERT_EQ(car->recycles(), 1);
    Frames(1);
    // The extra frame may already have moved the truck again. At 120 per second that is 2.4 units,
    // which the tolerance of 3 allows.
    EXPECT_NEAR(TruckZ(car), 300.0f, 3.0f);
    EXPECT_TRUE(car->gameObject()->activeSelf());

    // Once its place is too close ahead, a passed truck is done.
    user->setPosition({0.0f, 0.0f, 300.0f - car->respawnAhead + 10.0f});
    // The user now stands 10 units too near the truck's place: were respawnAhead 100, he would be
    // at 210 with the place 90 ahead. The next pass must therefore switch the truck off instead of
    // sending it round again.
    for (int i = 0; i < 400 && car->gameObject()->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_EQ(car->recycles(), 1);
}

// Puts a trigger box in the truck's own lane, level with the user. A return that swept the body
// from behind the racers to its place would enter the box a second time, while a jump does not.
TEST_F(TrafficTest, GoingBackToItsPlaceDoesNotRunThroughTheRacers) {
    MakeUser(160.0f);
    Runner_Car* car = MakeTruck(300.0f);
    GameObject* racer = GameObject::Create("Racer");
    racer->transform()->setPosition({4.0f, 0.0f, 160.0f});
    auto* body = racer->AddComponent<Rigidbody>();
    // Kinematic, so neither gravity nor the truck moves the probe out of the lane during the wait.
    body->setIsKinematic(true);
    auto* box = racer->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({1.0f, 2.0f, 2.0f});
    auto* probe = racer->AddComponent<TruckProbe>();
    for (int i = 0; i < 400 && car->recycles() == 0; ++i) Frames(1);
    ASSERT_EQ(car->recycles(), 1);
    EXPECT_EQ(probe->touches, 1);  // driving past it
    // Gives the physics step time to report a contact from the way back before the count is read
    // again.
    Frames(2);
    EXPECT_EQ(probe->touches, 1);  // and not again on the way back
}

TEST_F(TrafficTest, WreckedTruckStopsDriving) {
    Transform* user = MakeUser(200.0f);
    (void)user;
    Runner_Car* car = MakeTruck(300.0f);
    Frames(5);
    ASSERT_TRUE(car->driving());
    mInfo->Dead = true;
    // The truck needs a frame to see the flag, so the resting position is read after it and not
    // before.
    Frames(1);
    const float z = TruckZ(car);
    Frames(10);
    EXPECT_FLOAT_EQ(TruckZ(car), z);
}

TEST_F(TrafficTest, CrashedTruckIsShovedWhereItIsHitNotThrown) {
    MakeUser(200.0f);
    Runner_Car* car = MakeTruck(300.0f);
    Frames(5);
    ASSERT_TRUE(car->driving());
    // A racer at full boost rides into it, with the kick straight up at its top strength:
    // the step that brings them together marks the wreck, then knocks it.
    mInfo->Dead = true;
    // Lets the truck stop driving itself before the knock. Otherwise its own movement could be
    // mixed into the distances measured below.
    Frames(1);
    auto* body = car->GetComponent<Rigidbody>();
    KnockAway::Apply(*body, {0, 0, 1}, 50.0f, {0, 0, -1}, 69.0f);
    const Vec3 hit = car->transform()->position();
    // Both are the largest values over the whole 3 seconds, so a truck that hops or slides and
    // then comes back is still caught.
    float rise = 0.0f, drift = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        rise = std::max(rise, car->transform()->position().y - hit.y);
        drift = std::max(drift, glm::length(car->transform()->position() - hit));
    }
    EXPECT_LT(rise, 0.05f) << "it barely leaves the road";
    EXPECT_LT(drift, 1.0f) << "a shove, no more";
    EXPECT_LT(glm::length(body->velocity()), 0.05f) << "and it stands";
}

// A racer who cannot be hurt rams a driving truck from riding line x at speed.
struct Ram {
    const char* what;
    float lineX, truckX, speed;
    // Used as a sign: 1 means the truck must end at a higher x than the line, -1 at a lower one.
    float side;  // which way the truck must go to clear the line
};

class TruckRam : public TrafficTest, public ::testing::WithParamInterface<Ram> {};

// Replays a ram for each riding line: wake the truck, mark it wrecked, apply the sideways and
// forward knocks, then wait until it rests and judge where it ended up.
TEST_P(TruckRam, RammedTruckSkidsOffTheRacersLineAndStaysOnTheRoad) {
    const Ram& c = GetParam();
    Transform* user = MakeUser(200.0f);
    user->setPosition({c.lineX, 0.0f, 200.0f});
    Runner_Car* car = MakeTruck(300.0f);
    // MakeTruck puts the truck at x = 4, so it is moved to the case's own x before any frame runs.
    car->transform()->setPosition({c.truckX, 0.0f, 300.0f});
    Frames(5);
    ASSERT_TRUE(car->driving());
    mInfo->Dead = true;
    Frames(1);
    auto* body = car->GetComponent<Rigidbody>();
    const Vec3 hit = car->transform()->position();
    // Ram gets the racer's transform as well as the speed, so it can tell which side of the riding
    // line the truck is on. Apply then follows on the same body, in the same frame.
    KnockAway::Ram(*body, *user, c.speed, 6.0f);
    KnockAway::Apply(*body, {0, 0, 1}, c.speed, {0, 0, -1}, 69.0f);
    float rise = 0.0f;
    // 240 frames of kFrame are 4.8 seconds, time for the skid to die out before the resting place
    // is read.
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        rise = std::max(rise, car->transform()->position().y - hit.y);
    }
    const Vec3 rest = car->transform()->position();
    EXPECT_LT(glm::length(body->velocity()), 0.05f) << "it has come to rest";
    EXPECT_LT(rise, 0.3f) << "it skids, it does not fly";
    // Multiplying by side lets one check serve both directions. For no_room_right the line is 4.5
    // and side is -1, so the truck must rest below x = 2.5.
    EXPECT_GT((rest.x - c.lineX) * c.side, 2.0f) << "clear of the racer's line, on the side with room";
    // The road edge at 6, less half the truck's width of 2.6, plus 0.3 of slack: the centre may
    // rest no further out than 5.0.
    EXPECT_LE(std::abs(rest.x), 6.0f - 1.3f + 0.3f) << "on the road";
    const float ahead = rest.z - hit.z;
    // The skid must grow with the speed of the ram: 10 to 22.5 units at 50, and 7 to 15.75 at 35.
    EXPECT_GT(ahead, 0.2f * c.speed) << "carried on down the road";
    EXPECT_LT(ahead, 0.45f * c.speed);
}

INSTANTIATE_TEST_SUITE_P(Lines, TruckRam,
                         ::testing::Values(Ram{"centre_right", 0.0f, 0.3f, 50.0f, 1.0f},
                                           Ram{"centre_left", 0.0f, -0.5f, 35.0f, -1.0f},
                                           Ram{"no_room_right", 4.5f, 4.0f, 50.0f, -1.0f},
                                           Ram{"no_room_left", -5.5f, -4.5f, 50.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

// Checks where the builder puts the boss road's trucks, then wrecks one and moves its piece ahead,
// to show that a reused piece brings its truck back unwrecked and in the same spot.
TEST_F(TrafficTest, BossRoadTrucksRideWithTheirPieceAndComeBackWhole) {
    Transform* user = MakeUser(0.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[9]);
    ASSERT_EQ(road->roadList.size(), 11u);
    for (size_t k = 0; k < road->roadList.size(); ++k) {
        SCOPED_TRACE(k);
        const auto trucks = road->roadList[k]->GetComponentsInChildren<Runner_BOSS>(true);
        // Pieces before BOSS_TRAFFIC_FROM carry no truck and each later one carries exactly one.
        ASSERT_EQ(trucks.size(), k >= size_t(Runner_SceneManager::BOSS_TRAFFIC_FROM) ? 1u : 0u);
        if (trucks.empty()) continue;
        GameObject* g = trucks[0]->gameObject();
        EXPECT_EQ(g->layer(), RunnerConst::LAYER_CAR);
        ASSERT_NE(g->GetComponent<BarrierInfo>(), nullptr);
        // The position is relative to the piece, so the same lane and distance limits hold for
        // every piece wherever it lies along the road.
        const Vec3 p = g->transform()->localPosition();
        EXPECT_TRUE(p.x == -4.0f || p.x == 0.0f || p.x == 4.0f) << p.x;
        EXPECT_GE(p.z, 40.0f);
        EXPECT_LE(p.z, 160.0f);
    }
    // Let the truck of piece 2 start, then wreck it.
    user->setPosition({0.0f, 0.0f, 250.0f});
    Frames(3);
    Runner_BOSS* truck = road->roadList[2]->GetComponentsInChildren<Runner_BOSS>(true)[0];
    const Vec3 local = truck->transform()->localPosition();
    truck->GetComponent<BarrierInfo>()->Dead = true;
    // Together with Dead this imitates a truck that was knocked loose. Both settings must be
    // undone when the piece is reused.
    truck->GetComponent<Rigidbody>()->setIsKinematic(false);
    // Pieces 0, 1, 2 go ahead one a frame.
    user->setPosition({0.0f, 0.0f, 751.0f});
    Frames(3);
    // Shows that the piece really moved. Without this, the checks below would be made on a piece
    // that had not been reused.
    ASSERT_FLOAT_EQ(road->roadList[2]->transform()->position().z, 2550.0f);
    EXPECT_FALSE(truck->GetComponent<BarrierInfo>()->Dead);
    EXPECT_TRUE(truck->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(truck->driving());
    // The place inside the piece is kept and the piece supplies the rest: a local z of 100 would
    // become 2650.
    EXPECT_NEAR(truck->transform()->position().z, 2550.0f + local.z, 0.01f);
    EXPECT_NEAR(truck->transform()->position().x, local.x, 0.01f);
}

// The truck is just 50 ahead of the user, well inside the distance that wakes it in the other
// tests, so the missing road builder is what keeps it still.
TEST_F(TrafficTest, NoRoadBuilderNoTraffic) {
    MakeUser(250.0f);
    GameObject* truck = InstantiateResource("Road/Truck");
    ASSERT_NE(truck, nullptr);
    truck->transform()->setPosition({0.0f, 0.0f, 300.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(truck->transform()->position().z, 300.0f);
}

// Holds the Live list against a scene search after the scene is built, after a truck is switched
// off and on, and after one is destroyed.
TEST_F(TrafficTest, LiveTrafficIsWhatASearchOfTheSceneFinds) {
    MakeUser(0.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[10]);
    ASSERT_NE(road, nullptr);
    // Sorts copies by address, because the two lists hold the same trucks but need not hold them
    // in the same order.
    auto sorted = [](std::vector<RoadTraffic*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto searched = [] { return GameObject::FindObjectsOfType<RoadTraffic>(); };
    ASSERT_FALSE(searched().empty()) << "level 10 has trucks";
    EXPECT_EQ(sorted(RoadTraffic::Live()), sorted(searched()));
    RoadTraffic* parked = searched().front();
    parked->gameObject()->SetActive(false);
    EXPECT_EQ(std::count(RoadTraffic::Live().begin(), RoadTraffic::Live().end(), parked), 0);
    EXPECT_EQ(sorted(RoadTraffic::Live()), sorted(searched()));
    parked->gameObject()->SetActive(true);
    // A truck that is switched on again joins at the end and does not get its old position in the
    // list back.
    EXPECT_EQ(RoadTraffic::Live().back(), parked) << "back in service, last in order";
    RoadTraffic* wreck = searched().back();
    Object::Destroy(wreck->gameObject());
    // Destruction is complete only after a frame. From here on wreck is compared as an address and
    // must not be dereferenced.
    Frames(1);
    EXPECT_EQ(std::count(RoadTraffic::Live().begin(), RoadTraffic::Live().end(), wreck), 0);
    EXPECT_EQ(sorted(RoadTraffic::Live()), sorted(searched()));
}

}  // namespace
}  // namespace kr
