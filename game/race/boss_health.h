#pragma once
// BossHealth: what the racing HUD reads of a boss. The boss's component implements it on
// the object RunManager::Boss points at; the HUD finds it there by this interface.
namespace kr {

class BossHealth {
public:
    virtual ~BossHealth() = default;
    // Blood left, from the boss's base blood down to 0.
    virtual int BossBlood() const = 0;
};

}  // namespace kr
