#pragma once
// WeaponData: the catalogue of the 20 weapons and the rocket launcher, and the user's
// current weapon choice ("KEY_ID_INDEX").
#include <vector>

#include "game/data/store_object.h"

namespace kr {

class GameObject;
class Transform;

class WeaponData {
public:
    static constexpr int POWERTYPE_SINGLE = 0;
    static constexpr int POWERTYPE_GROUP = 1;
    static constexpr int POWERTYPE_RANGED = 2;
    static constexpr int POWER_MAX = 1035;
    static constexpr const char* KEY_ID_INDEX = "KEY_ID_INDEX";

    // The 20 weapons; index = id.
    static const std::vector<StoreObject*>& datas();
    // The rocket launcher: id 20, not in datas, never sold.
    static StoreObject* rocket();

    static int WeaponCount();
    static int CurrentWeaponIndex();
    static void SetCurrentWeaponIndex(int index);
    static StoreObject* CurrentWeapon();
    static StoreObject* GetWeapon(int index);
    static int FirstShowIndex();

    // An instance of "Weapon/Take/<prefabName>" as a child of pos: the weapon in a hand.
    // Null (with an error line) when the resource is missing.
    static GameObject* CreateWeapon(Transform* pos, const StoreObject* weapon);
};

}  // namespace kr
