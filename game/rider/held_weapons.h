#pragma once
// HeldWeapons: the weapon models in a rider's hands and the switching between them. The
// racer assembly creates the models under the rider's "arms_r"/"arms_l" points; the racer
// forwards its ChangeWeapon, HideWeapon and ChangeHand here.
//
//   HeldWeapons held;
//   held.Create(riderModel, weapon, isUser ? WeaponData::rocket() : nullptr);
//   held.ChangeWeapon(false);  // own weapon shown, rocket launcher hidden
//   held.ChangeHand(true);     // the left hand's attachment shown, the right one hidden
#include "engine/core/handle.h"

namespace kr {

class GameObject;
class StoreObject;
class Transform;

class HeldWeapons {
public:
    // Right hand: the weapon (and the rocket launcher when given); left hand: the weapon
    // unless it is a gun. Melee weapons are held in both hands, guns in the right only.
    void Create(Transform* riderRoot, const StoreObject* weapon, const StoreObject* rocket);

    void ChangeWeapon(bool rock);
    void HideWeapon();
    void ChangeHand(bool left);

    Transform* playerArmLeft() const { return mArmLeft.get(); }
    Transform* playerArmRight() const { return mArmRight.get(); }
    GameObject* leftWeapon() const { return mLeft.get(); }
    GameObject* rightWeapon() const { return mRight.get(); }
    GameObject* rockWeapon() const { return mRock.get(); }
    bool IsRock() const { return mIsRock; }

private:
    Handle<Transform> mArmLeft, mArmRight;
    Handle<GameObject> mLeft, mRight, mRock;
    bool mIsRock = false;
};

}  // namespace kr
