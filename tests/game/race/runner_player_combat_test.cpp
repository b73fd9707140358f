// The user's targets on a bare stage: which AI racers each kind of weapon reaches, and the
// damage a hit does.
#include <string>
#include <vector>

#include "game/data/weapon_data.h"
#include "tests/game/race/racer_stage.h"

namespace kr {
namespace {

using Area = Runner_Player::AttackArea;

// Returns the first weapon with that exact name. An unknown name is recorded as a failure and
// gives null, so the caller has to check before using it.
StoreObject* WeaponNamed(const std::string& name) {
    for (StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    ADD_FAILURE() << "no weapon " << name;
    return nullptr;
}

class UserReach : public RacerStage {
protected:
    // AI racers are placed relative to the user at (0, 0, 100); all race.
    std::vector<Runner_Player*> Field(const std::vector<Vec3>& offsets) {
        user->transform()->setPosition({0, 0, 100});
        Race();
        std::vector<Runner_Player*> ais;
        for (size_t i = 0; i < offsets.size(); ++i) {
            Runner_Player* ai = MakeRacer(("AI" + std::to_string(i)).c_str(), Vec3(0, 0, 100) + offsets[i], true);
            // Race does not set AI racers going, so each one is started by hand; a racer that is
            // not racing would not count as a target.
            ai->StartRunning();
            // The order of the offsets becomes the order in AIPlayers, which is what lets the
            // cases speak of slots.
            manager->AIPlayers.push_back(ai);
            ais.push_back(ai);
        }
        return ais;
    }
};

TEST_F(UserReach, EachWeaponKindFindsItsTargets) {
    struct Case {
        const char* what;
        const char* weapon;
        std::vector<Vec3> ais;
        Area area;
        std::vector<int> want;  // slots found, in order
    };
    // For the gun, the sideways offset is 10 times the tangent of the angle: 11.92 for 50 degrees
    // and 8.39 for 40. In the last case slot 0 is 8 ahead and slot 1 only 6, yet slot 0 is wanted,
    // so the order of the slots decides and not the distance.
    const Case cases[] = {
        // Boot: single target, 1.5 sideways, side by side (|dz| < (2 + 2) / 2).
        {"single melee, two in reach on one side: the lower slot only", "Boot", {{-1.2f, 0, 0.5f}, {-1.0f, 0, -0.5f}}, Area::All, {0}},
        {"single melee, asked for the other side: nobody", "Boot", {{-1.2f, 0, 0.5f}}, Area::Right, {}},
        {"single melee, too far across", "Boot", {{1.6f, 0, 0}}, Area::All, {}},
        {"single melee, not side by side", "Boot", {{1.0f, 0, 2.1f}}, Area::All, {}},
        // Steel Pipe: a group weapon, 3.5 sideways.
        {"group melee hits both sides", "Steel Pipe", {{-2.0f, 0, 0}, {3.0f, 0, 1.0f}}, Area::All, {0, 1}},
        {"group melee, left side only", "Steel Pipe", {{-2.0f, 0, 0}, {3.0f, 0, 1.0f}}, Area::Left, {0}},
        // Revolver: ranged, 2 < dz < 15 within 45 degrees, one target.
        {"gun, 1.5 ahead is too close", "Revolver", {{0, 0, 1.5f}}, Area::All, {}},
        {"gun, 10 ahead and 50 degrees off", "Revolver", {{11.92f, 0, 10.0f}}, Area::All, {}},
        {"gun, 10 ahead and 40 degrees off", "Revolver", {{8.39f, 0, 10.0f}}, Area::All, {0}},
        {"gun, past its distance", "Revolver", {{0, 0, 15.5f}}, Area::All, {}},
        {"gun, one target of two ahead", "Revolver", {{0.5f, 0, 8.0f}, {-0.5f, 0, 6.0f}}, Area::All, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh stage, without the AI racers of the one before. The pair stays
        // balanced with the SetUp and TearDown that the test framework runs around the whole body.
        // The user is set up anew too, so the weapon has to be given afterwards.
        TearDown();
        SetUp();
        user->weapon = WeaponNamed(c.weapon);
        ASSERT_NE(user->weapon, nullptr);
        const std::vector<Runner_Player*> ais = Field(c.ais);
        std::vector<int> got;
        // Turns the racers found back into slot numbers in the order CanAttack returned them, so a
        // wrong order fails as well as a wrong choice.
        for (Runner_Player* t : user->CanAttack(c.area))
            for (size_t i = 0; i < ais.size(); ++i)
                if (ais[i] == t) got.push_back(int(i));
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(UserReach, OnlyRacingRidersOnTheSameLevelOfTheAirCount) {
    user->weapon = WeaponNamed("Boot");
    const std::vector<Runner_Player*> ais = Field({{-1.0f, 0, 0}});
    // Shows that the rider is in reach to begin with. Each empty result below is then due to the
    // one thing that was changed.
    ASSERT_EQ(user->CanAttack(Area::All).size(), 1u);
    user->mIsFlying = true;
    EXPECT_TRUE(user->CanAttack(Area::All).empty()) << "a flying user cannot reach a rider on the road";
    ais[0]->mIsFlying = true;
    EXPECT_EQ(user->CanAttack(Area::All).size(), 1u) << "both in the air";
    // Both are put back on the road, so the next check depends on the inactive object alone.
    user->mIsFlying = ais[0]->mIsFlying = false;
    ais[0]->gameObject()->SetActive(false);
    EXPECT_TRUE(user->CanAttack(Area::All).empty()) << "a rider taken off the road";
    // Brought back before being killed, so that it is the death that rules the rider out and not
    // the inactive object.
    ais[0]->gameObject()->SetActive(true);
    // Takes one more than is left: with 100 blood this is a hit of 101.
    ais[0]->AddBlood(-ais[0]->blood - 1);
    ASSERT_EQ(ais[0]->state, Runner_Player::RunnerState::DEAD);
    EXPECT_TRUE(user->CanAttack(Area::All).empty()) << "the dead are not targets";
}

TEST_F(UserReach, PowerIsTheWeaponsPowerPerHitHalvedForAnAI) {
    struct Case {
        const char* weapon;
        int user, ai;
    };
    // Melee and ranged weapons follow the same rule: 40 for the user and half of it, 20, for an
    // AI. Power is asked for directly, so this AI does not need to be in AIPlayers.
    for (const Case& c : {Case{"Boot", 40, 20}, Case{"Revolver", 40, 20}}) {
        SCOPED_TRACE(c.weapon);
        Runner_Player* ai = MakeRacer("AI", {1, 0, 0}, true);
        user->weapon = ai->weapon = WeaponNamed(c.weapon);
        EXPECT_EQ(user->Power(), c.user);
        EXPECT_EQ(ai->Power(), c.ai);
    }
}

}  // namespace
}  // namespace kr
