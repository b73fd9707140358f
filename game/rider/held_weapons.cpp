/*
 * Creates the weapon models under the rider's two arm points, then switches between them by
 * setting objects active. Create comes first, because until then the handles are empty and the
 * other calls have nothing to show or hide.
 */
#include "game/rider/held_weapons.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/name_search.h"

namespace kr {

namespace {

// Any of the models may be absent, so null is skipped here.
void Show(GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

void HeldWeapons::Create(Transform* riderRoot, const StoreObject* weapon, const StoreObject* rocket) {
    mArmRight = FindFirstByName(riderRoot, "arms_r");
    mArmLeft = FindFirstByName(riderRoot, "arms_l");
    mRight = mArmRight && weapon ? WeaponData::CreateWeapon(mArmRight.get(), weapon) : nullptr;
    mRock = mArmRight && rocket ? WeaponData::CreateWeapon(mArmRight.get(), rocket) : nullptr;
    const bool gun = weapon && weapon->attr1 == WeaponData::POWERTYPE_RANGED;
    mLeft = mArmLeft && weapon && !gun ? WeaponData::CreateWeapon(mArmLeft.get(), weapon) : nullptr;
}

void HeldWeapons::ChangeWeapon(bool rock) {
    mIsRock = rock;
    Show(mRight.get(), !rock);
    Show(mLeft.get(), !rock);
    Show(mRock.get(), rock);
}

void HeldWeapons::HideWeapon() {
    Show(mRight.get(), false);
    Show(mLeft.get(), false);
    Show(mRock.get(), false);
}

void HeldWeapons::ChangeHand(bool left) {
    // Toggles the arm points, not the weapons, so each weapon keeps the active flag set by
    // ChangeWeapon or HideWeapon.
    if (mArmLeft) mArmLeft->gameObject()->SetActive(left);
    if (mArmRight) mArmRight->gameObject()->SetActive(!left);
}

}  // namespace kr
