// What touching each kind of road object does to the user's racer and to an AI racer: the
// AI racer takes the same pads, ramps and barriers but counts none of the user's missions,
// ignores the finish gate and the rocket launcher, and a rocket boost only throws it.
#include <string>
#include <utility>

#include "engine/physics/box_collider.h"
#include "game/core/runner_const.h"
#include "tests/game/race/racer_stage.h"

namespace kr {
namespace {

struct Took {
    Runner_Player::RunnerState state = Runner_Player::RunnerState::RACING;
    int accs = 0, jumps = 0, barriers = 0;
    bool boost = false, flying = false, rock = false, shot = false, pickUpStays = true;
    float flyHeight = 0.0f, flyTime = 0.0f;
};

struct ContactCase {
    const char* what;
    int layer;
    Took user, ai;
};

class RacerContacts : public RacerStage {
protected:
    // A road object on the layer, touched by the racer.
    Took Touch(Runner_Player* racer, int layer) {
        GameObject* obj = GameObject::Create("Object");
        obj->setLayer(layer);
        GameObject::Create("Rocket")->transform()->SetParent(obj->transform(), false);
        BoxCollider* box = obj->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        racer->HandleContact(box);
        Took t;
        t.state = racer->state;
        t.accs = racer->accs;
        t.jumps = racer->jumps;
        t.barriers = racer->barriers;
        t.boost = racer->mIsBoost;
        t.flying = racer->mIsFlying;
        t.rock = racer->IsRock;
        t.shot = racer->treasure.IsShootTresaureBox;
        t.pickUpStays = obj->activeSelf();
        t.flyHeight = racer->motion.mFlyHeight;
        t.flyTime = racer->motion.mFlyTime;
        return t;
    }
};

TEST_F(RacerContacts, EachRoadObjectActsOnTheUserAndOnAnAiRacerAsItShould) {
    using S = Runner_Player::RunnerState;
    using RC = RunnerConst;
    const ContactCase cases[] = {
        {"finish gate", RC::LAYER_FINISH, {.state = S::STOP}, {}},
        {"speed pad", RC::LAYER_BOOST1, {.accs = 1, .boost = true}, {.boost = true}},
        {"long speed pad", RC::LAYER_BOOST2, {.accs = 1, .boost = true}, {.boost = true}},
        {"jump ramp", RC::LAYER_BOOST3, {.jumps = 1, .boost = true, .flying = true, .flyHeight = 12.0f, .flyTime = 1.5f},
         {.boost = true, .flying = true, .flyHeight = 12.0f, .flyTime = 1.5f}},
        {"high jump ramp", RC::LAYER_BOOST4, {.jumps = 1, .boost = true, .flying = true, .flyHeight = 15.0f, .flyTime = 1.5f},
         {.boost = true, .flying = true, .flyHeight = 15.0f, .flyTime = 1.5f}},
        {"barrier", RC::LAYER_BARRIER, {.barriers = 1}, {.barriers = 1}},
        {"rocket launcher", RC::LAYER_ROCKET, {.rock = true, .pickUpStays = false}, {}},
        {"rocket boost", RC::LAYER_ROCKETBOOST,
         {.boost = true, .flying = true, .rock = true, .shot = true, .flyHeight = 20.0f, .flyTime = 5.0f},
         {.boost = true, .flying = true, .flyHeight = 20.0f, .flyTime = 3.0f}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Runner_Player* ai = MakeRacer("AI", {3.0f, 0, 0}, true);
        manager->AIPlayers.push_back(ai);
        Race();
        ai->StartRunning();
        // The AI first: the user's finish ends the race, which stops every AI racer.
        for (auto [racer, want] : {std::pair{ai, c.ai}, std::pair{user, c.user}}) {
            SCOPED_TRACE(racer->gameObject()->name());
            const Took got = Touch(racer, c.layer);
            EXPECT_EQ(got.state, want.state);
            EXPECT_EQ(got.accs, want.accs);
            EXPECT_EQ(got.jumps, want.jumps);
            EXPECT_EQ(got.barriers, want.barriers);
            EXPECT_EQ(got.boost, want.boost);
            EXPECT_EQ(got.flying, want.flying);
            EXPECT_EQ(got.rock, want.rock);
            EXPECT_EQ(got.shot, want.shot);
            EXPECT_EQ(got.pickUpStays, want.pickUpStays);
            EXPECT_FLOAT_EQ(got.flyHeight, want.flyHeight);
            EXPECT_FLOAT_EQ(got.flyTime, want.flyTime);
        }
    }
}

}  // namespace
}  // namespace kr
