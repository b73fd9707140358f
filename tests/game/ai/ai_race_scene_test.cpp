// The AI riders in the real "SceneTest" scene: whole races on each opponent tier with the
// autopilot, and single situations set up on a cleared road.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/ai_dispatch_host.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/weapon_data.h"
#include "game/race/race_autopilot.h"
#include "game/race/rect_overlap.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/rider/biker_logic.h"
#include "game/rider/racer_card.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

using RS = Runner_Player::RunnerState;

class AIRaceScene : public RaceTest {
protected:
    Runner_AI* AI(size_t i) const { return Runner_AI::Of(Manager()->AIPlayers[i].get()); }

    void Start() {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap({640, 250});
        Input::SetScript(s);
        Frames(4);
        ASSERT_EQ(User()->state, RS::RACING);
    }

    // Takes the level's own road objects away, and every AI racer but the first `keep`.
    void ClearRoad(size_t keep) {
        for (size_t i = keep; i < Manager()->AIPlayers.size(); ++i) Manager()->AIPlayers[i]->gameObject()->SetActive(false);
        for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
            const int layer = c->gameObject()->layer();
            if (layer >= RunnerConst::LAYER_CAR && layer <= RunnerConst::LAYER_DIAMOND &&
                layer != RunnerConst::LAYER_FINISH && layer != RunnerConst::LAYER_ROAD)
                c->gameObject()->SetActive(false);
        }
    }

    // A road object as the road builder makes one: a trigger box on its layer with a body
    // and its obstacle record.
    static BarrierInfo* Obstacle(const char* name, int layer, const Vec3& at, const Vec3& size) {
        GameObject* g = GameObject::Create(name);
        g->setLayer(layer);
        g->transform()->setPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize(size);
        g->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* info = g->AddComponent<BarrierInfo>();
        info->Init(size);
        return info;
    }

    // Two grounded riders whose boxes overlap in the road plane (riders held at each
    // other's edge touch; a hundredth of a unit is not an overlap anyone sees).
    static bool Overlap(const Runner_Player* a, const Runner_Player* b) {
        const Vec3 p = a->transform()->position(), q = b->transform()->position();
        if (a->mIsFlying || b->mIsFlying || p.y > 0.01f || q.y > 0.01f) return false;
        constexpr float e = 0.01f;
        return RectsOverlap(p.x, p.z, a->ColliderX - e, a->ColliderZ - e, q.x, q.z, b->ColliderX - e, b->ColliderZ - e);
    }
};

// The user's rider fights one AI rider set beside it on a cleared road. The AI's brain is
// not started, so the rider keeps the place and speed the test gives it until something
// hits it.
class UserFight : public AIRaceScene {
protected:
    void SetUp() override {
        AIRaceScene::SetUp();
        Runner_Player::SetUserWeaponOverride(WeaponData::GetWeapon(0));  // the boot
    }
    void TearDown() override {
        Runner_Player::SetUserWeaponOverride(nullptr);
        AIRaceScene::TearDown();
    }
    Runner_AI* Beside(float dx) {
        ClearRoad(1);
        Start();
        Frames(70);  // the user's run-up to 30
        Runner_AI* ai = AI(0);
        ai->aiMgr = std::make_unique<AIManager>();
        ai->aiMgr->Setup(ai);
        const Vec3 u = User()->transform()->position();
        ai->transform()->setPosition({u.x + dx, 0.0f, u.z});
        ai->mTargetRoadPosX = u.x + dx;
        ai->speed = User()->speed;
        return ai;
    }
};

TEST_F(UserFight, AKickLandsOnceAndThrowsTheRiderAway) {
    ASSERT_TRUE(LoadRace(0));
    Runner_AI* ai = Beside(1.2f);
    const int blood = ai->blood = ai->savedBlood = 1000;
    const int face = ai->assembly.racerCard ? ai->assembly.racerCard->emojiIndex() : -1;
    ASSERT_TRUE(RunUntil([&] { return ai->blood < blood; }, 120)) << "the kick never landed";
    EXPECT_EQ(ai->blood, blood - User()->Power());
    EXPECT_EQ(User()->Power(), 40);
    EXPECT_EQ(ai->AIStatus(), RunnerAIStatus::KICKHIT);
    ASSERT_TRUE(ai->assembly.racerCard);
    EXPECT_NE(ai->assembly.racerCard->emojiIndex(), face) << "a hurt rider's card shows a face";
    EXPECT_LE(ai->assembly.racerCard->emojiIndex(), 5);
    const float x0 = User()->transform()->position().x;
    Frames(20);
    EXPECT_EQ(ai->blood, blood - 40) << "one hit per hit window";
    // Thrown 5 units to its side of the kicker, at 15 units per second.
    Frames(40);
    EXPECT_GT(ai->transform()->position().x, std::min(x0 + 1.2f + 4.0f, 5.5f));
    EXPECT_EQ(User()->kills, 0);
}

TEST_F(UserFight, AKickThatEmptiesTheBloodKillsAndCounts) {
    ASSERT_TRUE(LoadRace(0));
    std::map<Runner_Player::FieldType, int> posts;
    int aiUpdates = 0;
    auto* bus = MVCMsgController::Instance();
    bus->RegisterEvent(EventID::RACING_UPDATE_MISSION,
                       [&](const std::any& v) { ++posts[std::any_cast<Runner_Player::FieldType>(v)]; }, true);
    bus->RegisterEvent(EventID::RACING_UPDATE_AI, [&](const std::any&) { ++aiUpdates; }, true);
    Runner_AI* ai = Beside(-1.2f);
    ai->blood = 40;  // exactly one kick
    const int face = ai->assembly.racerCard ? ai->assembly.racerCard->emojiIndex() : -1;
    ASSERT_TRUE(RunUntil([&] { return ai->state == RS::DEAD; }, 120)) << "the kick never landed";
    EXPECT_EQ(ai->blood, 0);
    EXPECT_FALSE(ai->isCrashCar);
    EXPECT_EQ(User()->kills, 1);
    EXPECT_EQ(posts[Runner_Player::FieldType::KILL], 1);
    EXPECT_EQ(aiUpdates, 1);
    ASSERT_TRUE(ai->assembly.racerCard);
    EXPECT_EQ(ai->assembly.racerCard->emojiIndex(), face) << "a dead rider's card keeps its face";
    // The rider flies off as a ragdoll and the bike tumbles away.
    ASSERT_TRUE(ai->bikerLogic);
    EXPECT_NE(ai->assembly.objRider->transform()->parent(), ai->assembly.player.get());
    EXPECT_FALSE(ai->GetComponent<Rigidbody>()->isKinematic());
    Frames(180);
    EXPECT_EQ(User()->kills, 1) << "a rider dies once";
    EXPECT_EQ(Manager()->result, nullptr) << "the race goes on";
}

TEST_F(UserFight, AnAIRiderAlongsideHitsTheUserWhoCanBeRevived) {
    Runner_Player::SetUserWeaponOverride(WeaponData::GetWeapon(0));
    ASSERT_TRUE(LoadRace(0));
    ClearRoad(1);
    Start();
    Frames(70);
    // This rider races with its brain on, beside the user: it attacks on its own.
    Runner_AI* ai = AI(0);
    const Vec3 u = User()->transform()->position();
    ai->transform()->setPosition({u.x + 1.2f, 0.0f, u.z});
    ai->mTargetRoadPosX = u.x + 1.2f;
    ai->aiMgr->SwitchAIStatus(RunnerAIStatus::ATTACK);
    User()->blood = User()->savedBlood = 30;  // one hit of a boot at half strength is 20
    int lowest = User()->blood;
    ASSERT_TRUE(RunUntil([&] {
        lowest = std::min(lowest, User()->blood);
        return User()->state == RS::DEAD;
    }, 60 * 20)) << "the AI rider never brought the user down";
    EXPECT_LT(lowest, 30);
    EXPECT_FALSE(User()->isCrashCar);
    ASSERT_TRUE(Manager()->result);
    EXPECT_FALSE(Manager()->result->success);
    EXPECT_NE(ai->state, RS::RACING) << "the race stopped the AI riders";
    Frames(30);
    const float diedAt = User()->transform()->position().z;
    User()->Revive();
    EXPECT_EQ(User()->blood, 30);
    EXPECT_NEAR(User()->transform()->position().z, diedAt - 10.0f, 1e-3f);
    Manager()->StartRunning();
    EXPECT_EQ(User()->state, RS::RACING);
    EXPECT_EQ(ai->state, RS::RACING) << "a stopped AI rider races on after a revive";
    Frames(60);
    EXPECT_NEAR(User()->speed, 30.0f, 1.0f);
}

TEST_F(UserFight, AnAIRiderRunIntoByATruckDiesWithoutAKillForTheUser) {
    ASSERT_TRUE(LoadRace(0));
    Runner_AI* ai = Beside(3.0f);
    const Vec3 at = ai->transform()->position();
    Obstacle("Truck", RunnerConst::LAYER_CAR, {at.x, 0.5f, at.z + 6.0f}, {2.0f, 2.0f, 4.0f});
    ASSERT_TRUE(RunUntil([&] { return ai->state == RS::DEAD; }, 60)) << "the truck never hit the rider";
    EXPECT_TRUE(ai->isCrashCar);
    EXPECT_EQ(ai->blood, 0);
    EXPECT_EQ(User()->kills, 0) << "only the user's blows count as kills";
    EXPECT_EQ(User()->state, RS::RACING);
    EXPECT_EQ(Manager()->result, nullptr);
}

TEST_F(AIRaceScene, ARiderFacingABarrierGoesRoundItOrBrakes) {
    ASSERT_TRUE(LoadRace(0));
    ClearRoad(1);
    Start();
    Frames(60 * 5);  // past its start-up phase
    Runner_AI* ai = AI(0);
    ASSERT_EQ(ai->state, RS::RACING);
    // A barrier 40 units ahead on the rider's lane, recorded where the AI's look-ahead sees it.
    const Vec3 at = ai->transform()->position();
    Runner_SceneManager* road = Runner_SceneManager::get();
    ASSERT_NE(road, nullptr);
    BarrierInfo* info = Obstacle("Barrier", RunnerConst::LAYER_BARRIER, {at.x, 0.5f, at.z + 40.0f}, {2.0f, 1.0f, 1.0f});
    const float bz = at.z + 40.0f;
    bool recorded = false;
    for (const auto& chunk : road->chunkList) {
        const float z0 = chunk->transform()->position().z;
        if (bz >= z0 && bz < z0 + AIRace::CHUNK_SIZE) {
            chunk->barrierList.emplace_back(info);
            recorded = true;
        }
    }
    ASSERT_TRUE(recorded);
    bool struck = false;
    ASSERT_TRUE(RunUntil([&] {
        const Vec3 p = ai->transform()->position();
        if (RectsOverlap(p.x, p.z, ai->ColliderX, ai->ColliderZ, at.x, bz, 2.0f, 1.0f)) struck = true;
        return p.z > bz + 5.0f || ai->state != RS::RACING;
    }, 60 * 10));
    EXPECT_FALSE(struck) << "the rider rode into the barrier";
    EXPECT_FALSE(info->Dead);
}

// One normal level of each opponent tier.
class TierRace : public AIRaceScene, public ::testing::WithParamInterface<int> {};

TEST_P(TierRace, EightRidersRaceToTheEndWithTheAutopilot) {
    ASSERT_TRUE(LoadRace(GetParam()));
    ASSERT_EQ(Manager()->level->type, LevelData::LEVELTYPE::NORMAL);
    ASSERT_EQ(Manager()->AIPlayers.size(), 8u);
    GameObject::Create("Pilot")->AddComponent<RaceAutopilot>();
    std::map<RunnerAIStatus, int> statesSeen;
    int overlapFrames = 0, riderFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        for (size_t i = 0; i < 8; ++i) {
            const Runner_AI* a = AI(i);
            if (a->state != RS::RACING) continue;
            ++statesSeen[a->AIStatus()];
            ++riderFrames;
            for (size_t j = i + 1; j < 8; ++j)
                if (AI(j)->state == RS::RACING && Overlap(a, AI(j))) ++overlapFrames;
            if (User()->state == RS::RACING && Overlap(a, User())) ++overlapFrames;
        }
        return Manager()->result != nullptr;
    }, 60 * 120));
    // Every rider rode under its AI and none is left racing after the end.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(AI(i)->gameObject()->name());
        EXPECT_NE(AI(i)->state, RS::RACING);
        EXPECT_GT(AI(i)->transform()->position().z, 100.0f);
    }
    // The field spread into the groups and fought.
    EXPECT_GT(statesSeen[RunnerAIStatus::LEAD] + statesSeen[RunnerAIStatus::CATCH], 0);
    EXPECT_GT(statesSeen[RunnerAIStatus::WAIT] + statesSeen[RunnerAIStatus::HINDER] +
                  statesSeen[RunnerAIStatus::AUTO] + statesSeen[RunnerAIStatus::ATTACK], 0);
    // Nothing keeps riders apart in every frame: a one-side move checks only the steps from
    // its list position outwards, a slide is stopped only by the user's box, and the user's
    // rear stop needs its centre inside the rider's width. Probes that work still make it
    // rare; riders passing through each other all the time would mean they do not.
    EXPECT_LT(overlapFrames * 1000, riderFrames) << overlapFrames << " frames in which two riders on the road overlapped";
}

INSTANTIATE_TEST_SUITE_P(Tiers, TierRace, ::testing::Values(0, 6, 13, 18));

}  // namespace
}  // namespace kr
