// Which weapon models a racer holds, and the switches between them.
#include "game/rider/held_weapons.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "game/data/weapon_data.h"
#include "rider_fixture.h"

namespace kr {
namespace {

// The racer's HeldWeapons is asked for a weapon kind with ChangeWeapon, where true means the
// rocket launcher, and for a side with ChangeHand, where true means left. The models stay attached
// to the arms throughout, and switching only shows or hides them. Visibility is judged by a helper
// that compares the object's active state with the renderer's own list of what it draws.
class HeldWeaponsTest : public RiderTest {};

const StoreObject* WeaponNamed(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

// Shown: active, and every renderer of the model is among those the renderer draws.
bool Shown(GameObject* go) {
    // A missing model counts as not shown, so the tests can ask about a hand that holds nothing.
    if (!go) return false;
    const auto& drawn = MeshRenderer::enabledRenderers();
    bool all = true;
    // Passing true includes inactive children. Without them a hidden model would yield no
    // renderers, "all" would stay true and the comparison with the inactive object would fail.
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true))
        all = all && std::find(drawn.begin(), drawn.end(), r) != drawn.end();
    EXPECT_EQ(all, go->activeInHierarchy()) << go->name() << ": drawn exactly while active";
    return go->activeInHierarchy();
}

TEST_F(HeldWeaponsTest, TheUsersRevolverIsInTheRightHandWithAHiddenRocketLauncher) {
    const StoreObject* revolver = WeaponNamed("Revolver");
    ASSERT_NE(revolver, nullptr);
    Racer r = Build("Moto01", "Rider01", revolver, true, WeaponData::rocket());
    ASSERT_NE(r.logic, nullptr);
    HeldWeapons& held = r.host->held;
    ASSERT_NE(held.rightWeapon(), nullptr);
    EXPECT_EQ(held.leftWeapon(), nullptr) << "guns are held in the right hand only";
    ASSERT_NE(held.rockWeapon(), nullptr);
    EXPECT_EQ(held.rightWeapon()->transform()->parent(), held.playerArmRight());
    EXPECT_EQ(held.rockWeapon()->transform()->parent(), held.playerArmRight());

    held.ChangeWeapon(false);
    held.ChangeHand(false);
    EXPECT_FALSE(held.IsRock());
    EXPECT_TRUE(Shown(held.rightWeapon()));
    EXPECT_FALSE(Shown(held.rockWeapon()));

    held.ChangeWeapon(true);
    EXPECT_TRUE(held.IsRock());
    EXPECT_FALSE(Shown(held.rightWeapon()));
    EXPECT_TRUE(Shown(held.rockWeapon()));
}

TEST_F(HeldWeaponsTest, AMeleeWeaponIsHeldInBothHandsAndShownInOneAtATime) {
    const StoreObject* bat = WeaponNamed("Baseball Bat");
    Racer r = Build("Moto05", "Enemy04", bat, false);
    HeldWeapons& held = r.host->held;
    ASSERT_NE(held.leftWeapon(), nullptr);
    ASSERT_NE(held.rightWeapon(), nullptr);
    EXPECT_EQ(held.rockWeapon(), nullptr) << "AI racers carry no rocket launcher";
    EXPECT_EQ(held.leftWeapon()->transform()->parent(), held.playerArmLeft());

    held.ChangeWeapon(false);
    struct Case {
        bool left;
        bool leftShown, rightShown;
    };
    // Left comes up twice so that the switch is tried in both directions, from left to right and
    // back again.
    for (const Case c : {Case{true, true, false}, Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.left);
        held.ChangeHand(c.left);
        EXPECT_EQ(Shown(held.leftWeapon()), c.leftShown);
        EXPECT_EQ(Shown(held.rightWeapon()), c.rightShown);
    }
}

TEST_F(HeldWeaponsTest, OnABossLevelTheUserHoldsNothingUntilARocketPickUp) {
    Racer r = Build("Moto09", "Rider03", WeaponNamed("Shovel"), true, WeaponData::rocket());
    HeldWeapons& held = r.host->held;
    held.ChangeWeapon(true);
    held.HideWeapon();
    // Hiding leaves the choice of weapon alone: the launcher is still the selected one though
    // nothing is visible.
    EXPECT_TRUE(held.IsRock());
    for (GameObject* w : {held.leftWeapon(), held.rightWeapon(), held.rockWeapon()}) EXPECT_FALSE(Shown(w));
    // The pick-up: rocket launcher in hand, right hand shown.
    held.ChangeWeapon(true);
    held.ChangeHand(false);
    EXPECT_TRUE(Shown(held.rockWeapon()));
    EXPECT_FALSE(Shown(held.leftWeapon()));
}

}  // namespace
}  // namespace kr
