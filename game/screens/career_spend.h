#pragma once
// How a career run spends its wallet between races, as a player saving up would: the
// coins go on upgrades of the current weapon and motor (the cheaper first, as long as the
// coins last), the diamonds on the next weapon or motor the garage sells for diamonds,
// which is then ridden. Purchases go through the store items' own payments, so each one
// commits whole.
#include <string>

namespace KVL7 {

struct CareerSpend {
    int upgrades = 0;  // levels bought with coins
    int unlocks = 0;   // items bought with diamonds
};

// Spends what the wallet allows now.
CareerSpend SpendLikeAPlayer();
// The garage's state for the career line: the current items with their levels and how much
// of each catalogue is owned, e.g.
//   "weapon": "Tupid", "weaponLevel": 3, "motor": "Goat", "motorLevel": 1, "weaponsOwned": 3, "motorsOwned": 2
std::string GarageJsonFields();

}  // namespace KVL7
