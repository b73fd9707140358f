// The weapon manager's set-up, action draw, cool time and weapon trails.
#include "game/rider/weapon_manager.h"

#include <set>

#include "game/core/event_id.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/weapon_data.h"
#include "game/rider/animation_attack.h"
#include "rider_fixture.h"

namespace kr {
namespace {

// Checks the weapon manager on a fully built racer, with weapons looked up by name in the real
// weapon data. Build runs the manager's Setup, after which the tests read the trails and muzzles
// it found, draw actions, or step frames to let the cool time run down. The last two tests go
// through the neighbouring parts: BikerLogic starts a swing, and AnimationAttack receives its
// events by direct calls. Which weapon is in hand comes from the host's held weapons and changes
// the answers.
class WeaponManagerTest : public RiderTest {};

// Returns the first weapon with exactly this name, or null if there is none; a misspelt name shows
// up only when the result is used.
const StoreObject* WeaponNamed(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

TEST_F(WeaponManagerTest, SetupFindsTrailsForMeleeAndMuzzlesForGuns) {
    struct Case {
        const char* weapon;
        bool rocket;
        bool trails, muzzle, rocketMuzzle;
    };
    for (const Case c : {Case{"Baseball Bat", false, true, false, false}, Case{"Revolver", true, false, true, true},
                         Case{"Gatling", false, false, true, false}, Case{"Death", true, true, false, true}}) {
        SCOPED_TRACE(c.weapon);
        // The rocket flag does two jobs: it makes the racer the user and supplies the launcher.
        // Enemy racers in this table thus carry no rocket.
        Racer r = Build("Moto04", "Enemy08", WeaponNamed(c.weapon), c.rocket, c.rocket ? WeaponData::rocket() : nullptr);
        ASSERT_NE(r.weapons, nullptr);
        EXPECT_EQ(r.weapons->weaponTrailR() != nullptr, c.trails);
        EXPECT_EQ(r.weapons->weaponTrailL() != nullptr, c.trails) << "melee weapons sit in both hands";
        if (c.trails) {
            EXPECT_FALSE(r.weapons->weaponTrailR()->gameObject()->activeSelf());
        }
        EXPECT_EQ(r.weapons->spawnPositionCommon() != nullptr, c.muzzle);
        EXPECT_EQ(r.weapons->spawnPositionRocket() != nullptr, c.rocketMuzzle);
        EXPECT_EQ(r.weapons->CurrentAction(), "");
        GameObject::Destroy(r.root);
        Frames(1);
    }
}

TEST_F(WeaponManagerTest, RandomActionDrawsEveryActionOfTheWeapon) {
    Racer r = Build("Moto04", "Enemy08", WeaponNamed("Shovel"), false);
    std::set<std::string> seen;
    // If the four actions are equally likely, the chance of 200 draws missing a given one is about
    // 0.75 to the power 200, or 1e-25.
    for (int i = 0; i < 200; ++i) {
        const std::string a = r.weapons->RandomAction();
        EXPECT_EQ(a, r.weapons->CurrentAction());
        seen.insert(a);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Attack5", "Attack6", "Attack7", "Attack8"}));
    // The effect name is the weapon's prefix plus the action drawn last, for example
    // "Weapon_Long_02_Attack5".
    EXPECT_EQ(r.weapons->WeaponEffect(), "Weapon_Long_02_" + r.weapons->CurrentAction());
}

TEST_F(WeaponManagerTest, AGunCoolsDownOnceAtTheStartAndAfterEveryShot) {
    const StoreObject* hunter = WeaponNamed("Hunter");
    ASSERT_GT(hunter->coolTime, 0.5f);
    Racer r = Build("Moto08", "Rider01", hunter, true, WeaponData::rocket());
    // CoolTime answers whether the gun may fire, so false means it is still cooling.
    EXPECT_FALSE(r.weapons->CoolTime());
    // The division is cut to whole frames and two are added to be past the end: a cool time of 1 s
    // gives 52 frames, or 1.04 s.
    const int frames = int(hunter->coolTime / kFrame) + 2;
    Frames(frames);
    EXPECT_TRUE(r.weapons->CoolTime());
    EXPECT_EQ(r.weapons->currentCoolTime(), 0.0f);
    // The HUD hears that the cool-down started.
    GameObject* busObj = GameObject::Create("Bus");
    auto* bus = busObj->AddComponent<MVCMsgController>();
    int heard = 0;
    // Adds one for each true message and nothing for false. Registering after the first cool-down
    // keeps that one out of the count.
    bus->RegisterEvent(EventID::RACING_WEAPON_COOL, [&heard](const std::any& v) { heard += std::any_cast<bool>(v); }, true);
    r.weapons->RestCoolTime();
    EXPECT_FALSE(r.weapons->CoolTime());
    EXPECT_EQ(heard, 1);
    // Holding the rocket launcher is never blocked by the gun's cool time.
    r.host->held.ChangeWeapon(true);
    EXPECT_TRUE(r.weapons->CoolTime());
    r.host->held.ChangeWeapon(false);
    // No frame has passed since the restart, so the gun is still cooling: taking up the launcher
    // bypasses its timer without clearing it.
    EXPECT_FALSE(r.weapons->CoolTime());
}

TEST_F(WeaponManagerTest, TheSwingTrailShowsDuringTheSwingAndStopsWhenTheHitWindowCloses) {
    Racer r = Build("Moto05", "Enemy02", WeaponNamed("Baseball Bat"), false);
    r.logic->SetStart(true);
    Frames(25);
    r.logic->WeaponAttack(false);
    Frames(2);
    Transform* trail = r.weapons->weaponTrailR();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    EXPECT_FALSE(r.weapons->weaponTrailL()->gameObject()->activeSelf()) << "a swing to the right";
    auto* attack = r.rider->GetComponent<AnimationAttack>();
    ASSERT_NE(attack, nullptr);
    // Called directly in place of the animation's own event, so the test need not wait for that
    // point in the clip.
    attack->HitEnd();
    Frames(1);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
}

// One animation event and whether it should take effect with the given weapon in hand.
struct FilterCase {
    bool rock;
    const char* action;
    bool counts;
};

TEST_F(WeaponManagerTest, WithTheRocketLauncherInHandOnlyTheRocketsOwnEventsCount) {
    const FilterCase cases[] = {
        {false, "Shoot1", true}, {false, "Shoot6", true}, {true, "Shoot1", false},
        {true, "Shoot3", false}, {true, "Shoot6", true},
    };
    Racer r = Build("Moto01", "Rider01", WeaponNamed("Revolver"), true, WeaponData::rocket());
    auto* attack = r.rider->GetComponent<AnimationAttack>();
    ASSERT_NE(attack, nullptr);
    attack->SetTarget(r.host);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.rock ? " with the rocket" : " with the gun"));
        r.host->held.ChangeWeapon(c.rock);
        ASSERT_EQ(r.host->RiderIsRock(), c.rock);
        // Clears the previous case's state. Without it, the CanAim of 2 left by the second case
        // would fail the third, which expects 0.
        attack->Reset();
        attack->AimBegin(c.action);
        // CanAim goes from 0 to 1 at AimBegin and to 2 at AimEnd; an event that does not count
        // leaves it at 0.
        EXPECT_EQ(attack->CanAim, c.counts ? 1 : 0);
        attack->Bullet(c.action);
        EXPECT_EQ(attack->CanShoot, c.counts);
        attack->AimEnd(c.action);
        EXPECT_EQ(attack->CanAim, c.counts ? 2 : 0);
    }
}

}  // namespace
}  // namespace kr
