#pragma once
// StoreObject: one weapon, motor or rider. The fields are fixed when the catalogue is
// built; the item's progress (locked, videos watched toward unlocking, upgrade level) lives
// only in the preference store, under keys made of the item's name and a suffix
// ("Baseball Bat_PowerLevel"), and is read and written on every access.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

class StoreObject {
public:
    enum class ObjectType : int { WEAPON = 0, MOTOR = 1, RIDER = 2 };
    enum class ClassType : int { COMMON = 0, RARE = 1, EPIC = 2, SPECIAL = 3 };

    // Row k: (power value at level k, coin cost of going from level k to k + 1).
    using UpgradeRow = std::array<int, 2>;

    struct Def {
        int id = 0;
        ObjectType objType = ObjectType::WEAPON;
        std::string name;
        std::string prefabName;
        ClassType classType = ClassType::COMMON;
        int attr1 = 0;
        int attr2 = 0;
        std::string actions;  // weapons only; empty otherwise
        std::string hit;      // weapons only; empty otherwise
        float distance = 0.0f;
        float coolTime = 0.0f;
        int sound = -1;
        int unlockDiamond = 0;
        int unlockAds = 0;
        std::vector<UpgradeRow> levels;
    };

    explicit StoreObject(Def def);
    StoreObject(const StoreObject&) = delete;
    StoreObject& operator=(const StoreObject&) = delete;

    const int id;
    const ObjectType objType;
    // Display name and prefix of the item's preference keys (unique across catalogues).
    const std::string name;
    // Resource name of the item's models and icon.
    const std::string prefabName;
    const ClassType classType;
    // Weapon: attack kind; motor: power type; rider: gender.
    const int attr1;
    // Weapon: hit divisor; motor: seconds of its power at the start; rider: 0.
    const int attr2;
    // Weapons: comma-separated attack actions and the victim's hit reaction.
    const std::string actions;
    const std::string hit;
    const float distance;
    const float coolTime;
    const int sound;
    const int unlockDiamond;
    const int unlockAds;
    const std::vector<UpgradeRow> levels;

    // Persisted state.
    bool IsLocked() const;
    void SetIsLocked(bool locked) const;
    int AdsCount() const;
    void SetAdsCount(int count) const;
    int PowerLevel() const;
    void SetPowerLevel(int level) const;

    int LEVEL_MAX() const { return int(levels.size()); }
    int PowerValue() const;
    int UpgradeCoin() const;
    bool IsPowerMax() const { return PowerLevel() >= LEVEL_MAX() - 1; }
    // Full width of the garage's power bar: 1035 weapon, 1285 motor, 1000 rider.
    int PowerMax() const;

    // One level up unless already at the top.
    void UpgradeNow() const;
    // Pays UpgradeCoin coins and upgrades; false (nothing changed) when coins are short.
    // The payment and the new level are one commit of the store: never one without the other.
    bool UpgradeByCoin() const;
    void UnlockNow() const;
    // Pays unlockDiamond diamonds and unlocks, in one commit of the store; false (nothing
    // changed) when the diamonds are short or the store could not commit.
    bool UnlockByDiamond() const;
    // Counts one watched video; unlocks and answers true once enough were watched.
    bool UnlockByAds() const;

    // "SINGLE", "GROUP", "RANGED" for weapons and riders; "Accelerate for 4s" or
    // "Invincible for 6s" for motors; empty for any other attr1.
    std::string AtrributeName() const;
    // The attribute's sprite name in the shared atlas; empty for any other attr1.
    std::string AttributeIcon() const;
    // The class as the store shows it: "COMMON", "RARE", "EPIC", "SPECIAL".
    std::string_view ClassName() const;

    std::string IsLockedKey() const { return name + "_IsLocked"; }
    std::string AdsCountKey() const { return name + "_AdsCount"; }
    std::string PowerLevelKey() const { return name + "_PowerLevel"; }

private:
    // The stored level, kept inside the table (a damaged store cannot index past it).
    int LevelRow() const;
};

}  // namespace kr
