// The boss level in the real "SceneTest" scene: the helicopter's bursts, its rocket hits and
// fall, the rocket pick-ups of its road, and the race's end on either side.
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera_fx/effects_resource.h"
#include "game/core/runner_const.h"
#include "game/race/road/boss_helicopter.h"
#include "game/race/road/road_traffic.h"
#include "game/race/road/rocket_manager.h"
#include "game/rider/projectile_script.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

using RunnerState = Runner_Player::RunnerState;

class BossLevel : public RaceTest {
protected:
    void Load() {
        int index = -1;
        for (int i = 0; i < LevelData::PROGRESSION_COUNT && index < 0; ++i)
            if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::BOSS) index = i;
        ASSERT_GE(index, 0);
        ASSERT_TRUE(LoadRace(index));
        ASSERT_NE(Boss(), nullptr) << "the scene's boss has no helicopter";
    }
    BossHelicopter* Boss() const { return dynamic_cast<BossHelicopter*>(Manager()->BossComponent()); }

    // A tap starts the race; the finger stays down (the user speeds up and rides straight).
    void Start() {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap({640, 250}).Press({640, 250});
        Input::SetScript(s);
        Frames(4);
        ASSERT_EQ(User()->state, RunnerState::RACING);
    }
    // Frames with the boss road's trucks off it: these tests are about the boss.
    void Ride(int n) {
        for (int i = 0; i < n; ++i) {
            for (RoadTraffic* truck : std::vector<RoadTraffic*>(RoadTraffic::Live())) truck->gameObject()->SetActive(false);
            Frames(1);
        }
    }
    template <typename Done>
    bool RideUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Ride(1);
        }
        return done();
    }
    // A rocket pick-up just ahead in the user's lane; true once its rocket has struck.
    bool TakeRocketAndStrike() {
        const float before = Boss()->Blood;
        const Vec3 at = User()->transform()->position();
        GameObject* pickup = InstantiateResource("Road/Rocket");
        if (!pickup) return false;
        pickup->transform()->setPosition({at.x, 0.0f, at.z + 8.0f});
        return RideUntil([&] { return Boss()->Blood < before; }, 60 * 6);
    }
    void Unkillable() { User()->blood = User()->savedBlood = 1000000; }
};

TEST_F(BossLevel, FourRocketsLeaveAThousandBloodAndTheFifthDownsTheBossAndWins) {
    Load();
    Start();
    Unkillable();
    EXPECT_FLOAT_EQ(Boss()->Blood, float(RunnerConst::BOSS_BLOOD_BASE));
    EXPECT_FLOAT_EQ(Boss()->Power, float(RunnerConst::BOSS_POWER_BASE));
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        ASSERT_TRUE(TakeRocketAndStrike());
        EXPECT_FLOAT_EQ(Boss()->Blood, 5000.0f - 1000.0f * float(hit));
        EXPECT_FALSE(Boss()->Dead());
        EXPECT_EQ(User()->state, RunnerState::RACING);
        EXPECT_EQ(Manager()->result, nullptr);
        // The launcher is put away after the shot: nothing in hand until the next pick-up.
        ASSERT_TRUE(RideUntil([&] { return !User()->assembly.rockWeapon->activeInHierarchy(); }, 120));
    }
    EXPECT_EQ(Boss()->BossBlood(), 1000);
    GameObject* heli = Boss()->gameObject();
    ASSERT_TRUE(TakeRocketAndStrike());
    EXPECT_TRUE(Boss()->Dead());
    EXPECT_FALSE(Boss()->running);
    EXPECT_EQ(User()->state, RunnerState::STOP);
    ASSERT_NE(Manager()->result, nullptr);
    EXPECT_TRUE(Manager()->result->success);
    EXPECT_EQ(Manager()->result->diamondReward, RunnerConst::BOSS_REWARD_DIAMOND);
    EXPECT_EQ(Manager()->result->totalReward, RunnerConst::BOSS_REWARD_DIAMOND);
    // The wreck: a falling body, stopped rotors, burnt all over.
    EXPECT_FALSE(heli->GetComponent<Rigidbody>()->isKinematic());
    for (const auto& blade : Boss()->bladeList) EXPECT_FALSE(blade->enabled());
    const MaterialPtr broken = EffectsResource::get()->Material(EffectsResource::BrokenMate);
    for (MeshRenderer* r : heli->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_EQ(r->sharedMaterial(), broken);
    const float y = heli->transform()->position().y;
    Ride(30);
    EXPECT_LT(heli->transform()->position().y, y - 1.0f) << "the wreck does not fall";
}

TEST_F(BossLevel, ABurstFiresElevenShotsOverFourTenthsOfASecondAlongTheLaneHeldAtItsStart) {
    Load();
    Start();
    Unkillable();
    ASSERT_TRUE(RideUntil([&] { return Boss()->bursts() > 0; }, 60 * 6));
    const float lane = User()->transform()->position().x;
    EXPECT_FLOAT_EQ(Boss()->lookPosition.x, lane);
    // The rider swerves away at once; the burst keeps to the lane it began on.
    User()->setRoadPosX(lane > 0.0f ? lane - 4.0f : lane + 4.0f);
    struct Shot {
        Vec3 target;
        float firedAt, userZ;
    };
    std::unordered_map<ObjectId, Shot, ObjectIdHash> shots;
    std::vector<ObjectId> order;
    auto look = [&] {
        for (ProjectileScript* p : GameObject::FindObjectsOfType<ProjectileScript>()) {
            if (p->User || shots.count(p->id())) continue;
            shots[p->id()] = {p->aimTargetVector3, Time::time(), User()->transform()->position().z};
            order.push_back(p->id());
        }
    };
    // The first shot left with the burst, in the frame just ridden.
    look();
    for (int i = 0; i < 60; ++i) {
        Ride(1);
        look();
    }
    ASSERT_EQ(order.size(), size_t(BossHelicopter::BURST_SHOTS));
    EXPECT_EQ(Boss()->burstShots(), BossHelicopter::BURST_SHOTS);
    const float span = shots[order.back()].firedAt - shots[order.front()].firedAt;
    EXPECT_NEAR(span, 0.4f, 0.5f / 60.0f);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const Shot& s = shots[order[i]];
        EXPECT_FLOAT_EQ(s.target.x, lane);
        EXPECT_NEAR(s.target.z - s.userZ, 20.0f - 2.0f * float(i), 1e-3f);
    }
    EXPECT_NE(User()->transform()->position().x, lane) << "the rider never left the lane";
}

TEST_F(BossLevel, TheUsersDeathStillPaysTheBossRewardAndTheBossHoldsItsPlace) {
    Load();
    Start();
    Ride(90);
    // Racing, it keeps its distance ahead and faces the rider.
    const Vec3 u = User()->transform()->position();
    Transform* heli = Boss()->transform();
    EXPECT_NEAR(heli->position().z, u.z + BossHelicopter::MOVE_DISTANCE, 1.0f);
    EXPECT_LT(heli->forward().z, 0.0f);
    User()->AddBlood(-User()->blood);
    ASSERT_EQ(User()->state, RunnerState::DEAD);
    ASSERT_NE(Manager()->result, nullptr);
    const LevelResult& r = *Manager()->result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.leveltype, LevelData::LEVELTYPE::BOSS);
    EXPECT_EQ(r.diamondReward, RunnerConst::BOSS_REWARD_DIAMOND);
    EXPECT_EQ(r.totalReward, RunnerConst::BOSS_REWARD_DIAMOND);
    EXPECT_FALSE(Boss()->running);
    const Vec3 at = heli->position();
    const int bursts = Boss()->bursts();
    Ride(60 * 5);
    EXPECT_EQ(heli->position(), at) << "the stopped boss drifted";
    EXPECT_EQ(Boss()->body->localRotation(), kQuatIdentity);
    EXPECT_EQ(Boss()->bursts(), bursts) << "a stopped boss fired";
}

TEST_F(BossLevel, PickUpsComeAtTheirSpacingOnAlternateSides) {
    Load();
    RocketManager* rockets = Manager()->Boss->GetComponent<RocketManager>();
    ASSERT_NE(rockets, nullptr);
    rockets->distance = 100.0f;
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({640, 250}).Press({640, 250});
    Input::SetScript(s);
    // A spacing ahead of where the user was in the frame it came, before or after its move.
    auto placedFrom = [&](float zBefore, float zAfter, const Vec3& at) {
        EXPECT_GE(at.z, zBefore + 100.0f - 1e-3f);
        EXPECT_LE(at.z, zAfter + 100.0f + 1e-3f);
    };
    auto pickup = [&](size_t i) { return rockets->pickups()[i]->transform()->position(); };
    // Just past the start line: the first, on the right.
    float before = User()->transform()->position().z;
    ASSERT_TRUE(RideUntil([&] {
        if (!rockets->pickups().empty()) return true;
        before = User()->transform()->position().z;
        return false;
    }, 60));
    ASSERT_EQ(rockets->pickups().size(), 1u);
    EXPECT_FLOAT_EQ(pickup(0).x, RocketManager::SIDE_X);
    placedFrom(before, User()->transform()->position().z, pickup(0));
    EXPECT_LE(before, 0.0f) << "not as soon as the user was past 0";
    EXPECT_EQ(User()->state, RunnerState::RACING);
    Unkillable();
    EXPECT_EQ(rockets->pickups()[0]->layer(), RunnerConst::LAYER_ROCKET);
    // The second waits until the user has passed one spacing.
    User()->transform()->setPosition({0.0f, 0.0f, 99.0f});
    Ride(1);
    EXPECT_EQ(rockets->currentIndex, 1);
    User()->transform()->setPosition({0.0f, 0.0f, 101.0f});
    Ride(1);
    ASSERT_EQ(rockets->currentIndex, 2);
    EXPECT_FLOAT_EQ(pickup(1).x, -RocketManager::SIDE_X);
    placedFrom(101.0f, User()->transform()->position().z, pickup(1));
    // Far along at once: one more a frame until they have caught up.
    User()->transform()->setPosition({0.0f, 0.0f, 350.0f});
    Ride(1);
    EXPECT_EQ(rockets->currentIndex, 3);
    User()->transform()->setPosition({0.0f, 0.0f, 350.0f});
    Ride(1);
    EXPECT_EQ(rockets->currentIndex, 4);
    User()->transform()->setPosition({0.0f, 0.0f, 350.0f});
    Ride(1);
    EXPECT_EQ(rockets->currentIndex, 4);
    EXPECT_FLOAT_EQ(rockets->pickups().back()->transform()->position().x, -RocketManager::SIDE_X);
}

TEST_F(BossLevel, WithoutAProjectileTemplateItSaysSoOnceAndStillFliesAndTakesRockets) {
    Load();
    // The scene's helicopter, as a scene would hold it with no projectile named.
    GameObject* original = Manager()->Boss.get();
    original->SetActive(false);
    GameObject* copy = Instantiate(original);
    copy->SetActive(false);
    auto* boss = copy->GetComponent<BossHelicopter>();
    boss->projectilePath.clear();
    boss->projectile = nullptr;
    LogCapture log;
    copy->SetActive(true);
    Manager()->Boss = copy;
    Object::Destroy(original);
    Frames(1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no projectile template"));
    Start();
    Unkillable();
    const float x0 = copy->transform()->position().x;
    ASSERT_TRUE(RideUntil([&] { return Boss()->bursts() > 0; }, 60 * 6));
    EXPECT_NE(copy->transform()->position().x, x0) << "it does not slide";
    EXPECT_NEAR(copy->transform()->position().z, User()->transform()->position().z + 30.0f, 1.0f);
    Ride(30);
    EXPECT_EQ(Boss()->burstShots(), 0);
    ASSERT_TRUE(TakeRocketAndStrike());
    EXPECT_FLOAT_EQ(Boss()->Blood, 4000.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
}  // namespace kr
