// Racers assembled in the real scene from store items and level configurations.
#include <set>

#include "engine/render/fx/trail_renderer.h"
#include "engine/physics/box_collider.h"
#include "game/ai/runner_ai.h"
#include "game/data/ride_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/biker_logic.h"
#include "game/rider/weapon_manager.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

// Finds a weapon's id by its name, so the tests do not depend on the order of the store's list.
// Returns -1 for an unknown name, which callers must rule out before using the result as an index.
int WeaponIndex(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w->id;
    return -1;
}

// False both for a weapon that does not exist and for one hidden by itself or by an inactive
// parent. Where the difference matters, a test checks the handle as well.
bool Shown(const Handle<GameObject>& g) { return g && g->activeInHierarchy(); }

class RaceAssembly : public RaceTest {};

TEST_F(RaceAssembly, UserWithARevolverHoldsItRightWithTheRocketHidden) {
    const int revolver = WeaponIndex("Revolver");
    ASSERT_GE(revolver, 0);
    // Must come before LoadRace, as the racer is given its weapon while the scene is set up.
    WeaponData::SetCurrentWeaponIndex(revolver);
    ASSERT_TRUE(LoadRace(0));
    const Runner_Player* u = User();
    EXPECT_EQ(u->gameObject()->name(), "Player");
    EXPECT_TRUE(u->RiderIsUser());
    ASSERT_NE(u->weapon, nullptr);
    EXPECT_EQ(u->weapon->name, "Revolver");
    EXPECT_TRUE(Shown(u->assembly.rightWeapon));
    EXPECT_FALSE(u->assembly.leftWeapon);
    // The launcher has to exist and be hidden; Shown alone would also be false if it had never
    // been made.
    ASSERT_TRUE(u->assembly.rockWeapon);
    EXPECT_FALSE(Shown(u->assembly.rockWeapon));
    EXPECT_FALSE(u->IsRock);
    EXPECT_FALSE(u->assembly.racerCardObject);
    EXPECT_EQ(u->state, Runner_Player::RunnerState::IDLE);
    // The racer's size is its motorbike's box.
    ASSERT_TRUE(u->assembly.objMoto);
    const BoxCollider* box = u->assembly.objMoto->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(u->ColliderX, box->size().x);
    EXPECT_FLOAT_EQ(u->ColliderY, box->size().y);
    EXPECT_FLOAT_EQ(u->ColliderZ, box->size().z);
    EXPECT_EQ(u->blood, u->assembly.moto->PowerValue());
    EXPECT_EQ(u->savedBlood, u->blood);
    EXPECT_TRUE(u->bikerLogic);
    EXPECT_TRUE(u->assembly.weaponMgr);
    EXPECT_TRUE(u->playerAim);
}

TEST_F(RaceAssembly, AiRacersHaveOwnNamesWeaponsAndHiddenCardsUntilTheStandings) {
    ASSERT_TRUE(LoadRace(0));
    std::set<std::string> names;
    const auto& female = RideData::femaleNames();
    // Counts the trails seen, so that the check on their reference cannot pass merely because
    // there were none.
    int trails = 0;
    for (const auto& h : Manager()->AIPlayers) {
        const Runner_Player* ai = h.get();
        ASSERT_NE(ai, nullptr);
        // Swing trails ride in the racer's rider space.
        for (const TrailRenderer* t : ai->gameObject()->GetComponentsInChildren<TrailRenderer>(true)) {
            EXPECT_EQ(t->reference.get(), ai->assembly.player.get());
            ++trails;
        }
        SCOPED_TRACE(ai->gameObject()->name());
        EXPECT_NE(Runner_AI::Of(ai), nullptr);
        ASSERT_NE(ai->aiInfo, nullptr);
        EXPECT_EQ(ai->weapon, ai->aiInfo->Weapon());
        EXPECT_EQ(ai->assembly.moto, ai->aiInfo->Motor());
        names.insert(ai->gameObject()->name());
        const bool femaleName = std::find(female.begin(), female.end(), ai->gameObject()->name()) != female.end();
        // Checks both ways: a female rider has a name from the female list, and no other rider has
        // one.
        EXPECT_EQ(femaleName, ai->assembly.rider->attr1 == RideData::FEMALE);
        EXPECT_FALSE(ai->assembly.rockWeapon);
        EXPECT_TRUE(Shown(ai->assembly.rightWeapon));
        // A ranged weapon is held in the right hand only; any other kind fills both hands.
        EXPECT_EQ(bool(ai->assembly.leftWeapon), ai->weapon->attr1 != WeaponData::POWERTYPE_RANGED);
        ASSERT_TRUE(ai->assembly.racerCardObject);
        EXPECT_FALSE(ai->assembly.racerCardObject->activeSelf());
        EXPECT_EQ(ai->gameObject()->layer(), 10);
        if (ai->assembly.objMoto) {
            EXPECT_EQ(ai->assembly.objMoto->layer(), 10);
        }
    }
    // A set drops duplicates, so it is as large as the field only if no two racers share a name.
    EXPECT_EQ(names.size(), Manager()->AIPlayers.size());
    EXPECT_GT(trails, 0) << "the field's melee weapons carry swing trails";
    // The race starts: the first standings show every card.
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({640, 250});
    Input::SetScript(s);
    Frames(5);
    for (const auto& h : Manager()->AIPlayers) EXPECT_TRUE(h->assembly.racerCardObject->activeSelf()) << h->gameObject()->name();
}

TEST_F(RaceAssembly, BossLevelUserHoldsNothingUntilARocket) {
    int boss = -1;
    for (int i = 0; i < LevelData::PROGRESSION_COUNT && boss < 0; ++i)
        if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::BOSS) boss = i;
    ASSERT_GE(boss, 0);
    ASSERT_TRUE(LoadRace(boss));
    const Runner_Player* u = User();
    // The user already counts as holding the rocket, and its weapon is the rocket, while the
    // launcher itself stays out of sight.
    EXPECT_TRUE(u->IsRock);
    EXPECT_FALSE(Shown(u->assembly.rightWeapon));
    EXPECT_FALSE(Shown(u->assembly.leftWeapon));
    EXPECT_FALSE(Shown(u->assembly.rockWeapon));
    EXPECT_EQ(u->weapon, WeaponData::rocket());
}

TEST_F(RaceAssembly, ChallengeAiRacersGetNamesButStayAtTheStart) {
    // The level is set and the scene loaded directly, and the QuickRace component is then added by
    // hand instead of through QuickRace::Begin.
    RunManager::level = &LevelData::challenges()[0];
    SceneManager::LoadScene("SceneTest");
    Frames(1);
    // An empty printer keeps the quick race's report out of the test output.
    QuickRace::SetPrinter([](const std::string&) {});
    GameObject::Create("QuickRace")->AddComponent<QuickRace>();
    Frames(1);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(Manager()->Runners.empty());
    std::vector<float> startZ;
    for (const auto& h : Manager()->AIPlayers) {
        EXPECT_NE(Runner_AI::Of(h.get()), nullptr);
        // rfind with position 0 matches only at the start of the name, so a result of 0 would mean
        // that the name still begins with AI_.
        EXPECT_NE(h->gameObject()->name().rfind("AI_", 0), 0u) << "still the scene's name";
        startZ.push_back(h->transform()->position().z);
    }
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({640, 250});
    Input::SetScript(s);
    Frames(120);
    // Shows that the race did start; otherwise the AI racers standing still would prove nothing.
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    for (size_t i = 0; i < Manager()->AIPlayers.size(); ++i) {
        const Runner_Player* ai = Manager()->AIPlayers[i].get();
        EXPECT_EQ(ai->state, Runner_Player::RunnerState::IDLE);
        EXPECT_FLOAT_EQ(ai->transform()->position().z, startZ[i]);
    }
}

TEST_F(RaceAssembly, QuickRaceWeaponIsHeldWithoutChangingTheSavedChoice) {
    const int revolver = WeaponIndex("Revolver");
    ASSERT_GE(revolver, 0);
    const int saved = WeaponData::CurrentWeaponIndex();
    // The saved weapon must differ from the revolver, or the check that it is unchanged could not
    // fail.
    ASSERT_NE(saved, revolver);
    QuickRace::SetPrinter([](const std::string&) {});
    ASSERT_TRUE(QuickRace::Begin(0, /*autoplay=*/false, /*quitWhenDone=*/false, revolver));
    Frames(2);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(User()->weapon->name, "Revolver");
    EXPECT_EQ(WeaponData::CurrentWeaponIndex(), saved);
    // Indices run from 0, so the weapon count is the first one out of range and must be refused.
    EXPECT_FALSE(QuickRace::Begin(0, false, false, WeaponData::WeaponCount()));
    QuickRace::End();
    // Once the quick race has ended, the user's weapon is the saved choice again.
    EXPECT_EQ(Runner_Player::UserWeapon(), WeaponData::CurrentWeapon());
}

}  // namespace
}  // namespace kr
