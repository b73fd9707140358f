// The attack clips' windows as the real animator fires them: a melee blow's hit window
// opens once and closes once, a gun's clip aims, fires its weapon's bullets and stops
// aiming, and a jump cannot start during an attack.
#include <vector>

#include "game/data/weapon_data.h"
#include "game/rider/animation_attack.h"
#include "rider_fixture.h"

namespace kr {
namespace {

// Every test here puts a racer on a motorbike, starts it riding, waits 25 frames and then calls
// WeaponAttack. From there time moves in single frames while the public flags of AnimationAttack
// are read between them, so a change that comes and goes inside one frame goes unseen.
// HasAttackClick tells whether the attack still runs, and the 150-frame cap turns an attack that
// never ends into a failure instead of a hang.
class AttackWindowsTest : public RiderTest {};

const StoreObject* WeaponNamed(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

TEST_F(AttackWindowsTest, AMeleeBlowOpensItsHitWindowOnceAndClosesIt) {
    for (const char* name : {"Boot", "Baseball Bat", "Pan"}) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(std::string(name) + (left ? " to the left" : " to the right"));
            Racer r = Build("Moto03", "Enemy07", WeaponNamed(name), false);
            auto* attack = r.rider->GetComponent<AnimationAttack>();
            ASSERT_NE(attack, nullptr);
            attack->SetTarget(r.host);
            r.logic->SetStart(true);
            Frames(25);
            r.logic->WeaponAttack(left);
            ASSERT_TRUE(r.logic->HasAttackClick());
            std::vector<int> seen;
            for (int i = 0; i < 150 && r.logic->HasAttackClick(); ++i) {
                Frames(1);
                // Only changes are stored, so 0, 0, 1, 1, 3 becomes {0, 1, 3}, and a window that
                // opened twice would leave extra entries. The leading 0 requires at least one
                // frame before the window opens.
                if (seen.empty() || seen.back() != attack->CanHit) seen.push_back(attack->CanHit);
            }
            EXPECT_FALSE(r.logic->HasAttackClick()) << "the blow ends";
            EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));
            EXPECT_EQ(attack->CanShoot, false);
            GameObject::Destroy(r.root);
            Frames(1);
        }
    }
}

TEST_F(AttackWindowsTest, AGunAimsFiresItsBulletsAndStopsAiming) {
    const struct {
        const char* gun;
        int bullets;
    } cases[] = {{"Revolver", 1}, {"Hunter", 2}, {"Assault", 1}, {"Sniper", 3}, {"Gatling", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        Racer r = Build("Moto08", "Rider03", WeaponNamed(c.gun), true);
        auto* attack = r.rider->GetComponent<AnimationAttack>();
        ASSERT_NE(attack, nullptr);
        attack->SetTarget(r.host);
        r.logic->SetStart(true);
        Frames(25);
        r.logic->WeaponAttack(true);
        EXPECT_FALSE(r.logic->Left(r.weapons)) << "guns fire from the right";
        int bullets = 0;
        bool aimedBeforeFirst = false;
        for (int i = 0; i < 150 && r.logic->HasAttackClick(); ++i) {
            Frames(1);
            // CanShoot stays up until someone clears it, so without the reset below one shot would
            // be counted again on later frames. The aim is sampled at the first bullet only; with
            // no bullet it stays false and the test fails.
            if (attack->CanShoot) {
                if (bullets == 0) aimedBeforeFirst = attack->CanAim == 1;
                ++bullets;
                attack->CanShoot = false;  // as the combat code does once it has fired
            }
        }
        EXPECT_EQ(bullets, c.bullets);
        EXPECT_TRUE(aimedBeforeFirst);
        EXPECT_EQ(attack->CanAim, 2) << "the clip stops aiming before it ends";
        GameObject::Destroy(r.root);
        Frames(1);
    }
}

TEST_F(AttackWindowsTest, AJumpCannotStartDuringAnAttack) {
    Racer r = Build("Moto07", "Enemy05", WeaponNamed("Baseball Bat"), false);
    r.logic->SetStart(true);
    Frames(25);
    r.logic->WeaponAttack(false);
    ASSERT_TRUE(r.logic->HasAttackClick());
    // No frame has run since the attack began, so the refusal must come from the controller's own
    // record, not from the animator's state.
    r.logic->SetStartJump();
    EXPECT_FALSE(r.logic->Click("JumpStart"));
    EXPECT_FLOAT_EQ(r.animator->GetFloat("jump"), 0.0f);
    Frames(150);
    ASSERT_FALSE(r.logic->HasAttackClick());
    r.logic->SetStartJump();
    EXPECT_TRUE(r.logic->Click("JumpStart")) << "once the swing is over";
}

}  // namespace
}  // namespace kr
