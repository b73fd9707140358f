// The autopilot: its lane choice against things placed on an empty road, where it rides to
// fight with each kind of weapon, and in the real race scene, closing in on an AI racer.
#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/runner_ai.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/weapon_data.h"
#include "game/race/race_autopilot.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/road_traffic.h"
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
    // within tolerance of this lane when wanted >= -6.
    std::vector<float> avoidX;
    float wanted;
    float tolerance = 0.0f;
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
        EXPECT_NEAR(lane, c.wanted, c.tolerance + 1e-5f);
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
             0.0f, {}, 3.0f, 0.5f},  // the bike over them
        Case{"a truck beats diamonds in its lane", {{RunnerConst::LAYER_DIAMOND, -3.0f, 30.0f, 0.8f},
                                                   {RunnerConst::LAYER_DIAMOND, -3.0f, 40.0f, 0.8f},
                                                   {RunnerConst::LAYER_CAR, -3.0f, 90.0f, 2.6f}},
             -3.0f, {-3.0f}, -9.0f},
        // Trucks side by side at x -4, 0 and 4 leave gaps 1.4 wide: the bike (1 wide) goes
        // through the middle of one rather than at a truck.
        Case{"a gap between trucks side by side",
             {{RunnerConst::LAYER_CAR, -4.0f, 40.0f, 2.6f}, {RunnerConst::LAYER_CAR, 0.0f, 40.0f, 2.6f},
              {RunnerConst::LAYER_CAR, 4.0f, 40.0f, 2.6f}},
             1.5f, {}, 2.0f}));

// A truck that has gone by comes back from its parking place while that is far enough
// ahead: its lane stays taken; not when the place is too near to come back, nor for a wreck.
TEST_F(RaceTest, ATruckThatWentByKeepsItsLaneTakenUntilItCannotComeBack) {
    struct Case {
        const char* what;
        float homeZ;
        bool wrecked;
        bool laneTaken;
    };
    for (const Case& c : {Case{"home far ahead", 90.0f, false, true}, Case{"home too near", 30.0f, false, false},
                          Case{"a wreck", 90.0f, true, false}, Case{"home beyond the look-ahead", 400.0f, false, false}}) {
        SCOPED_TRACE(c.what);
        GameObject* g = GameObject::Create("Truck");
        g->setLayer(RunnerConst::LAYER_CAR);
        g->transform()->setPosition({0.0f, 1.0f, c.homeZ});
        auto* box = g->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({2.6f, 2.0f, 8.0f});
        g->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* truck = g->AddComponent<Runner_Car>();
        g->AddComponent<BarrierInfo>()->Dead = c.wrecked;
        Frames(1);  // it takes its parking place
        ASSERT_FLOAT_EQ(truck->homePosition().z, c.homeZ);
        g->transform()->setPosition({0.0f, 1.0f, -30.0f});  // gone by the user at z = 0
        Frames(1);
        Physics::SyncTransforms();
        const float lane = RaceAutopilot::ChooseLane(0.0f, 0.0f, 0.0f);
        if (c.laneTaken) {
            EXPECT_GT(std::fabs(lane), 1.8f) << "lane " << lane;
        } else {
            EXPECT_FLOAT_EQ(lane, 0.0f);
        }
        Object::Destroy(g);
        Frames(1);
    }
}

// --- fighting on a bare stage --------------------------------------------------------

constexpr int kBoot = 0, kSteelPipe = 4, kRevolver = 6, kSniper = 16;

class FightStage : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        RunManager::level = &RunManager::ProgressionLevel(0);
        GameObject::Create("Bus")->AddComponent<MVCMsgController>();
        manager = GameObject::Create("RunManager")->AddComponent<RunManager>();
        user = MakeRacer("Player", {0, 0, 100}, false);
        manager->UserPlayer = user;
        ai = MakeRacer("AI", {0, 0, 110}, true);
        manager->AIPlayers = {ai};
        Frames(1);
        user->StartRunning();
        ai->StartRunning();
    }
    Runner_Player* MakeRacer(const char* name, Vec3 at, bool isAi) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        Runner_Player* r = isAi ? g->AddComponent<Runner_AI>() : g->AddComponent<Runner_Player>();
        r->ColliderX = 1.0f;
        r->ColliderY = 1.5f;
        r->ColliderZ = 2.2f;
        r->mTargetRoadPosX = at.x;
        return r;
    }
    void Put(Runner_Player* r, float x, float z) {
        r->transform()->setPosition({x, 0.0f, z});
        r->mTargetRoadPosX = x;
    }
    RunManager* manager = nullptr;
    Runner_Player* user = nullptr;
    Runner_Player* ai = nullptr;
};

struct GoalCase {
    const char* what;
    int weapon;
    Vec2 user, ai;  // (x, z)
    float x;        // where the goal lies across the road
    float pace;     // its sign
};

class FightGoals : public FightStage, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(FightGoals, RidesToWhereTheWeaponReaches) {
    const GoalCase& c = GetParam();
    SCOPED_TRACE(c.what);
    user->weapon = WeaponData::GetWeapon(c.weapon);
    Put(user, c.user.x, c.user.y);
    Put(ai, c.ai.x, c.ai.y);
    const FightGoal g = AutopilotFight::Plan(*user, manager->AIPlayers);
    ASSERT_EQ(g.target, ai);
    EXPECT_NEAR(g.x, c.x, 0.01f);
    EXPECT_EQ(g.pace > 0.0f ? 1 : (g.pace < 0.0f ? -1 : 0), int(c.pace));
    // Riding on the goal, level with where the pace settles, the racer's own strike reaches.
    const float settled = c.ai.y - (user->weapon->attr1 == WeaponData::POWERTYPE_RANGED
                                        ? AutopilotFight::GunGap(user->weapon->distance)
                                        : 0.0f);
    Put(user, g.x, settled);
    EXPECT_FALSE(user->CanAttack(Runner_Player::AttackArea::All).empty()) << "at x " << g.x;
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, FightGoals,
    ::testing::Values(
        // Boot: the bikes 1 wide, so beside at 1.2 (touching + clearance, inside 1.5).
        GoalCase{"boot, ahead-left: beside it on the right", kBoot, {0, 100}, {-3, 115}, -1.8f, 1},
        GoalCase{"boot, ahead-right: beside it on the left", kBoot, {0, 100}, {3, 115}, 1.8f, 1},
        GoalCase{"boot, at the right edge: the left side", kBoot, {5, 100}, {4.8f, 110}, 3.6f, 1},
        GoalCase{"boot, at the left edge: the right side", kBoot, {-5, 100}, {-4.8f, 110}, -3.6f, 1},
        GoalCase{"boot, behind: fall back", kBoot, {0, 100}, {2, 92}, 0.8f, -1},
        GoalCase{"boot, level: keep the pace", kBoot, {1, 100}, {-1, 100.2f}, 0.2f, 0},
        // Steel pipe (3.5): swung from 0.6 of its reach.
        GoalCase{"pipe, ahead-left", kSteelPipe, {0, 100}, {-4, 120}, -1.9f, 1},
        // Guns: straight behind it, a gap inside the reach.
        GoalCase{"revolver, far ahead: close up", kRevolver, {0, 100}, {-3, 130}, -3.0f, 1},
        GoalCase{"revolver, too close: fall back", kRevolver, {-3, 100}, {-3, 102}, -3.0f, -1},
        GoalCase{"revolver, at the gap", kRevolver, {-2, 100}, {-3, 106.75f}, -3.0f, 0},
        GoalCase{"sniper, ahead-right", kSniper, {0, 100}, {4, 150}, 4.0f, 1}));

TEST_F(FightStage, NoGoalWithoutSomethingToHit) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no weapon", [&] { user->weapon = nullptr; }},
        {"the rocket launcher in hand", [&] { user->IsRock = true; }},
        {"the AI is dead", [&] { ai->state = Runner_Player::RunnerState::DEAD; }},
        {"the AI stopped", [&] { ai->state = Runner_Player::RunnerState::STOP; }},
        {"the AI is out of the scene", [&] { ai->gameObject()->SetActive(false); }},
        {"the AI is in the air", [&] { ai->mIsFlying = true; }},
        {"the AI is beyond the chase window", [&] { Put(ai, 0, 100 + AutopilotFight::CHASE_AHEAD + 1); }},
        {"the AI is far behind", [&] { Put(ai, 0, 100 - AutopilotFight::CHASE_BEHIND - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->weapon = WeaponData::GetWeapon(kBoot);
        user->IsRock = false;
        ai->state = Runner_Player::RunnerState::RACING;
        ai->mIsFlying = false;
        ai->gameObject()->SetActive(true);
        Put(ai, -2, 110);
        ASSERT_NE(AutopilotFight::Plan(*user, manager->AIPlayers).target, nullptr);  // the baseline
        c.arrange();
        EXPECT_EQ(AutopilotFight::Plan(*user, manager->AIPlayers).target, nullptr);
    }
}

TEST_F(FightStage, PicksTheNearestOpponentAndKeepsItAgainstASlightlyNearerOne) {
    user->weapon = WeaponData::GetWeapon(kBoot);
    Runner_Player* far = ai;
    Runner_Player* near = MakeRacer("AI2", {0, 0, 0}, true);
    near->StartRunning();
    manager->AIPlayers = {far, near};
    Put(far, -3, 120);
    Put(near, 3, 108);
    EXPECT_EQ(AutopilotFight::Plan(*user, manager->AIPlayers).target, near);
    // One just ahead costs less than one just behind, which the user must wait for.
    Put(far, 2, 106);
    Put(near, -2, 96);
    EXPECT_EQ(AutopilotFight::Plan(*user, manager->AIPlayers).target, far);
    // The target of the last frame stays unless the other is clearly nearer.
    Put(far, 0, 112);
    Put(near, 0, 110);
    EXPECT_EQ(AutopilotFight::Plan(*user, manager->AIPlayers, far).target, far);
    Put(near, 0, 103);
    EXPECT_EQ(AutopilotFight::Plan(*user, manager->AIPlayers, far).target, near);
}

// The pilot's reach test is the racer's strike test: over a grid of placements both agree,
// for each kind of weapon, and the grid holds cases of both answers.
TEST_F(FightStage, ReachAgreesWithTheRacersOwnStrikeTest) {
    for (int w : {kBoot, kSteelPipe, kRevolver, kSniper}) {
        user->weapon = WeaponData::GetWeapon(w);
        SCOPED_TRACE(user->weapon->name);
        int in = 0, out = 0;
        for (float dx = -6.0f; dx <= 6.0f; dx += 0.37f)
            for (float dz = -6.0f; dz <= 24.0f; dz += 0.53f) {
                Put(ai, Clamp(dx, -6.0f, 6.0f), 100 + dz);
                const bool mine = AutopilotFight::InReach(*user, 0.0f, 100.0f, *ai);
                const bool racers = !user->CanAttack(Runner_Player::AttackArea::All).empty();
                EXPECT_EQ(mine, racers) << "dx " << dx << " dz " << dz;
                (mine ? in : out)++;
            }
        EXPECT_GT(in, 0);
        EXPECT_GT(out, 0);
    }
}

// --- fighting in the race scene ---------------------------------------------------------

struct ChaseCase {
    const char* what;
    int weapon;
    Vec2 ai;         // (x, z ahead of the user)
    float aiSpeed;
    bool fight;      // the pilot fights; off, it only rides the road
    bool reaches;
};

class AutopilotChase : public RaceTest, public ::testing::WithParamInterface<ChaseCase> {};

// One AI racer on a cleared road, its brain taken out so it rides straight on at a set
// speed: the pilot must steer and pace the user's racer until its weapon reaches it, and
// then the racer's own attack lands.
TEST_P(AutopilotChase, ClosesInUntilTheWeaponReachesAndLands) {
    const ChaseCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Runner_Player::SetUserWeaponOverride(WeaponData::GetWeapon(c.weapon));
    ASSERT_TRUE(LoadRace(0));
    Runner_Player::SetUserWeaponOverride(nullptr);
    ASSERT_EQ(User()->weapon, WeaponData::GetWeapon(c.weapon));
    for (Collider* col : GameObject::FindObjectsOfType<Collider>()) {
        const int layer = col->gameObject()->layer();
        if (layer >= RunnerConst::LAYER_CAR && layer <= RunnerConst::LAYER_DIAMOND &&
            layer != RunnerConst::LAYER_FINISH && layer != RunnerConst::LAYER_ROAD)
            col->gameObject()->SetActive(false);
    }
    auto* pilot = GameObject::Create("Pilot")->AddComponent<RaceAutopilot>();
    pilot->fight = c.fight;
    ASSERT_TRUE(RunUntil([&] { return User()->state == Runner_Player::RunnerState::RACING; }, 60));
    // The first AI racer is the target; the others leave the race.
    Runner_AI* target = Runner_AI::Of(Manager()->AIPlayers[0].get());
    ASSERT_NE(target, nullptr);
    for (size_t i = 1; i < Manager()->AIPlayers.size(); ++i) {
        Runner_Player* other = Manager()->AIPlayers[i].get();
        other->SwitchState(Runner_Player::RunnerState::DEAD);
        other->gameObject()->SetActive(false);
    }
    ASSERT_EQ(target->state, Runner_Player::RunnerState::RACING);
    target->aiMgr.reset();
    target->speed = c.aiSpeed;
    const Vec3 u = User()->transform()->position();
    target->transform()->setPosition({c.ai.x, 0.0f, u.z + c.ai.y});
    target->mTargetRoadPosX = c.ai.x;
    const int startBlood = target->blood;
    ASSERT_GT(startBlood, 0);

    const bool reached = RunUntil([&] { return !User()->CanAttack(Runner_Player::AttackArea::All).empty(); }, 60 * 20);
    EXPECT_EQ(reached, c.reaches) << "user at " << User()->transform()->position().x << ", "
                                  << User()->transform()->position().z << "; AI at "
                                  << target->transform()->position().x << ", " << target->transform()->position().z;
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    if (!c.reaches) return;
    EXPECT_EQ(pilot->fightTarget(), target);
    // In reach, the user's racer strikes on its own: the target loses blood within a few
    // seconds while the pilot keeps it in reach.
    EXPECT_TRUE(RunUntil([&] { return target->blood < startBlood; }, 60 * 6)) << "blood " << target->blood;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, AutopilotChase,
    ::testing::Values(ChaseCase{"boot, ahead-left", kBoot, {-3.5f, 15.0f}, 31.0f, true, true},
                      ChaseCase{"boot, ahead at the right edge", kBoot, {5.0f, 12.0f}, 31.0f, true, true},
                      ChaseCase{"boot, coming up from behind on the right", kBoot, {3.0f, -10.0f}, 33.0f, true, true},
                      ChaseCase{"steel pipe, far ahead-left", kSteelPipe, {-4.5f, 30.0f}, 31.0f, true, true},
                      ChaseCase{"revolver, far ahead-right", kRevolver, {4.0f, 40.0f}, 31.0f, true, true},
                      ChaseCase{"not fighting, the boot never reaches it", kBoot, {-3.5f, 15.0f}, 31.0f, false, false}));

}  // namespace
}  // namespace kr
