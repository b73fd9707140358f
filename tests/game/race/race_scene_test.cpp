// Whole races in the real "SceneTest" scene, driven by scripted touches. Road objects the
// tests need are placed by the test just ahead of the user on a cleared road, so each
// count is known.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/race/race_autopilot.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/runner_scene_manager.h"
#include "tests/game/race/race_fixture.h"
#include "tests/game/race/race_road.h"

namespace kr {
namespace {

int FirstLevelOfType(LevelData::LEVELTYPE type) {
    for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
        if (RunManager::ProgressionLevel(i).type == type) return i;
    return -1;
}

class RaceScene : public RaceTest {
protected:
    // Taps start and keeps a finger down (the user speeds up and rides straight).
    void StartWithFingerDown() {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap({640, 250}).Press({640, 250});
        Input::SetScript(s);
        Frames(4);
        ASSERT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    }

    void ClearRoad() { race_road::Clear(); }
    GameObject* Place(const char* name, int layer, float ahead, bool body = false) {
        return race_road::Place(name, layer, ahead, body);
    }

    // Mission counter posts by id.
    void CountMissionPosts() {
        MVCMsgController::Instance()->RegisterEvent(
            EventID::RACING_UPDATE_MISSION,
            [this](const std::any& v) { ++posts[std::any_cast<Runner_Player::FieldType>(v)]; }, true);
    }

    std::map<Runner_Player::FieldType, int> posts;
};

TEST_F(RaceScene, AutopilotFinishesANormalLevelWithItsStandingAndRewards) {
    ASSERT_TRUE(LoadRace(0));
    ASSERT_EQ(Manager()->level->type, LevelData::LEVELTYPE::NORMAL);
    ASSERT_EQ(Manager()->Runners.size(), Manager()->AIPlayers.size() + 1);
    int aheadAtEnd = -1, deadAtEnd = 0;
    MVCMsgController::Instance()->RegisterEvent(EventID::GAME_OVER, [&](const std::any&) {
        aheadAtEnd = 0;
        for (const auto& ai : Manager()->AIPlayers) {
            if (ai->transform()->position().z > User()->transform()->position().z) ++aheadAtEnd;
            if (ai->state == Runner_Player::RunnerState::DEAD) ++deadAtEnd;
        }
    }, true);
    // Blows could end this race early; it is about the finish, so the user outlasts them.
    User()->blood = User()->savedBlood = 1000000;
    GameObject::Create("Pilot")->AddComponent<RaceAutopilot>();
    ASSERT_TRUE(RunUntil([&] { return Manager()->result != nullptr; }, 60 * 90));
    const LevelResult& r = *Manager()->result;
    const Runner_Player* user = User();
    ASSERT_NE(user->state, Runner_Player::RunnerState::DEAD) << "the autopilot rode into a truck";
    EXPECT_TRUE(r.success);
    EXPECT_EQ(user->state, Runner_Player::RunnerState::STOP);
    // The race ends on the step the rider's nose meets the gate, wherever that falls in a frame.
    float nose = -1e9f;
    for (const Collider* c : user->GetComponentsInChildren<Collider>())
        if (c->isTrigger()) nose = std::max(nose, c->bounds().max.z);
    GameObject* gate = Manager()->finishGate.get();
    ASSERT_NE(gate, nullptr);
    EXPECT_GE(nose, gate->GetComponent<Collider>()->bounds().min.z) << "the rider reached the line";
    // By distance; riders lying dead rank among themselves by when they fell, which can
    // shift the user by one place per fallen rider.
    EXPECT_LE(std::abs(r.standing - aheadAtEnd), deadAtEnd) << "ahead at the line: " << aheadAtEnd;
    EXPECT_EQ(r.standing, user->Standing);
    EXPECT_EQ(r.standingReward, 100 - 5 * r.standing);
    EXPECT_EQ(r.kills, user->kills);
    EXPECT_EQ(r.totalReward, r.standingReward + 50 * r.kills);
    // Every AI racer was stopped by the end of the race, or lies dead on the road.
    for (const auto& ai : Manager()->AIPlayers)
        EXPECT_NE(ai->state, Runner_Player::RunnerState::RACING) << ai->gameObject()->name();
}

TEST_F(RaceScene, TruckCrashKillsTheUserOnceAndEndsTheRaceInFailure) {
    ASSERT_TRUE(LoadRace(0));
    ClearRoad();
    int gameOvers = 0;
    MVCMsgController::Instance()->RegisterEvent(EventID::GAME_OVER, [&](const std::any&) { ++gameOvers; }, true);
    StartWithFingerDown();
    GameObject* truck = Place("Truck", RunnerConst::LAYER_CAR, 25.0f, true);
    auto* info = truck->AddComponent<BarrierInfo>();
    info->Init({3, 1, 1});
    ASSERT_TRUE(RunUntil([&] { return User()->state == Runner_Player::RunnerState::DEAD; }, 120));
    const float diedAt = User()->transform()->position().z;
    EXPECT_TRUE(User()->isCrashCar);
    EXPECT_EQ(User()->blood, 0);
    EXPECT_TRUE(info->Dead);
    EXPECT_EQ(User()->kills, 0);
    ASSERT_TRUE(Manager()->result);
    EXPECT_FALSE(Manager()->result->success);
    Frames(180);
    EXPECT_EQ(gameOvers, 1);
    // The bike tumbled forward and came to rest on the road by the truck it hit, not ridden
    // on at race speed.
    EXPECT_GT(User()->transform()->position().z, diedAt + 1.0f);
    EXPECT_LT(User()->transform()->position().z, diedAt + 25.0f);
    EXPECT_FLOAT_EQ(User()->transform()->position().y, 0.0f);
    EXPECT_TRUE(User()->GetComponent<Rigidbody>()->isKinematic());
    // Knocked away: the truck's body took an impulse.
    EXPECT_GT(glm::length(truck->GetComponent<Rigidbody>()->velocity()), 0.1f);
}

TEST_F(RaceScene, BarrierPadRampAndDiamondCountOnceEach) {
    ASSERT_TRUE(LoadRace(0));
    ClearRoad();
    StartWithFingerDown();
    Frames(60);
    CountMissionPosts();
    Place("Barrier", RunnerConst::LAYER_BARRIER, 20.0f, true);
    GameObject* diamond = Place("Diamond", RunnerConst::LAYER_DIAMOND, 45.0f);
    Place("Pad", RunnerConst::LAYER_BOOST1, 70.0f);
    Place("Ramp", RunnerConst::LAYER_BOOST3, 110.0f);
    const Handle<GameObject> diamondHandle = diamond;
    const float startZ = User()->transform()->position().z;
    bool flew = false;
    ASSERT_TRUE(RunUntil([&] {
        flew = flew || User()->mIsFlying;
        return User()->transform()->position().z > startZ + 220.0f;
    }, 60 * 10));
    const Runner_Player* u = User();
    EXPECT_EQ(u->state, Runner_Player::RunnerState::RACING);
    EXPECT_EQ(u->barriers, 1);
    EXPECT_EQ(u->daimonds, 1);
    EXPECT_EQ(u->accs, 1);
    EXPECT_EQ(u->jumps, 1);
    EXPECT_TRUE(flew);
    EXPECT_FALSE(diamondHandle) << "a taken diamond is removed";
    using F = Runner_Player::FieldType;
    EXPECT_EQ(posts[F::BARRIER], 1);
    EXPECT_EQ(posts[F::DIAMOND], 1);
    EXPECT_EQ(posts[F::ACC], 1);
    EXPECT_EQ(posts[F::JUMP], 1);
}

TEST_F(RaceScene, DiamondLevelCountsItsMissionWithoutOpponents) {
    const int index = FirstLevelOfType(LevelData::LEVELTYPE::DIAMOND);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(LoadRace(index));
    RunManager* rm = Manager();
    EXPECT_EQ(rm->missionType, Runner_Player::FieldType::DIAMOND);
    EXPECT_EQ(rm->missionCount, RunnerConst::BONUS_LEVEL_DIAMOND_COUNT);
    EXPECT_TRUE(rm->Runners.empty());
    for (const auto& ai : rm->AIPlayers) EXPECT_FALSE(ai->gameObject()->activeSelf());
    ClearRoad();
    StartWithFingerDown();
    // Near the end of the road: three diamonds, then the finish gate.
    User()->transform()->setPosition({0.0f, 0.0f, rm->level->length - 80.0f});
    Frames(1);
    for (float ahead : {15.0f, 30.0f, 45.0f}) Place("Diamond", RunnerConst::LAYER_DIAMOND, ahead);
    ASSERT_TRUE(RunUntil([&] { return rm->result != nullptr; }, 60 * 6));
    EXPECT_TRUE(rm->result->success);
    EXPECT_EQ(User()->daimonds, 3);
    EXPECT_EQ(rm->result->diamondReward, 3);
    EXPECT_EQ(rm->result->totalReward, 3);
}

TEST_F(RaceScene, BossLevelRoadNeverEnds) {
    const int index = FirstLevelOfType(LevelData::LEVELTYPE::BOSS);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(LoadRace(index));
    RunManager* rm = Manager();
    EXPECT_FLOAT_EQ(rm->level->length, LevelData::BOSS_LENGTH);
    ASSERT_TRUE(rm->finishGate);
    EXPECT_FLOAT_EQ(rm->finishGate->transform()->position().z, LevelData::BOSS_LENGTH);
    ASSERT_TRUE(rm->Boss);
    EXPECT_TRUE(rm->Boss->activeSelf());
    for (const auto& ai : rm->AIPlayers) EXPECT_FALSE(ai->gameObject()->activeSelf());
    EXPECT_TRUE(User()->IsRock);  // nothing in hand until a rocket pick-up
    StartWithFingerDown();
    // Past the length of the longest normal level, and the road still lies ahead.
    // The boss road's own trucks are taken off each step: this is about the road, not them.
    for (int step = 1; step <= 30; ++step) {
        ClearRoad();
        User()->transform()->setPosition({0.0f, 0.0f, 100.0f * float(step)});
        Frames(3);
    }
    for (int i = 0; i < 10; ++i) {
        ClearRoad();
        Frames(30);
    }
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    EXPECT_GT(User()->transform()->position().z, 3150.0f);
    EXPECT_EQ(rm->result, nullptr);
    Runner_SceneManager* road = Runner_SceneManager::get();
    ASSERT_NE(road, nullptr);
    ASSERT_TRUE(road->lastChunk) << "the boss road has no scenery";
    EXPECT_GT(road->lastChunk->transform()->position().z, User()->transform()->position().z + 200.0f);
}

// The same seed and the same touches ride the same race: every racer ends where it ended
// before, with the same counters.
TEST_F(RaceScene, SameSeedRidesTheSameRace) {
    auto ride = [&] {
        std::vector<float> state;
        Random::InitState(1234);
        SeedDraws(1234);
        if (!LoadRace(10)) return state;
        GameObject::Create("Pilot")->AddComponent<RaceAutopilot>();
        Frames(60 * 12);
        const Runner_Player* u = User();
        state = {u->transform()->position().x, u->transform()->position().z, u->speed, float(u->daimonds),
                 float(u->barriers), float(u->accs), float(u->jumps), float(int(u->state))};
        for (const auto& ai : Manager()->AIPlayers)
            for (float v : {ai->transform()->position().x, ai->transform()->position().z, float(int(ai->state))})
                state.push_back(v);
        return state;
    };
    const std::vector<float> first = ride();
    ASSERT_FALSE(first.empty());
    TearDown();
    SetUp();
    const std::vector<float> second = ride();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
    EXPECT_GT(first[1], 200.0f) << "the user rode on";
}

}  // namespace
}  // namespace kr
