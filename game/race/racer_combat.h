#pragma once
// RacerCombat: the user's side of combat and every racer's blood. Which AI racers the user's
// weapon reaches, the attack loop that swings, aims, lands a blow in the animation's hit
// window and fires on its shot signal, the rocket launcher's shots, and the loss of blood
// that ends in a death.
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace kr {

class Runner_Player;
class StoreObject;
class Transform;

// The side of the attacker on which targets count; +x is right.
enum class AttackArea : int { All = 0, Left = 1, Right = 2 };

class RacerCombat {
public:
    std::vector<Handle<Runner_Player>> mAttackAim;  // current targets of the user's attack

    // AI racers in reach of the user's weapon, in slot order; one target unless the weapon
    // strikes a group.
    std::vector<Runner_Player*> CanAttack(const Runner_Player& user, AttackArea area) const;
    // Degrees between the racer's forward direction and the direction to the other.
    static float ShootAngle(const Runner_Player& from, const Runner_Player& to);
    // Damage per hit of a weapon: its power spread over its shots.
    static int PowerPerHit(const StoreObject* weapon);
    void UpdateAttack(Runner_Player& user);
    void AddBlood(Runner_Player& racer, int num);
    // What the end of a shot action leaves in the user's hands.
    static void ShotEnded(Runner_Player& user, const std::string& from);

    // A melee blow: the user's camera shakes by the action's kind; the victim plays the
    // striker's weapon's be-hit, the hit effect shows at its aim point, the hit sound plays.
    static void ShakeForBlow(const std::string& action);
    static void LandBlow(Runner_Player& striker, Runner_Player& victim, bool left);

private:
    void CommonAttack(Runner_Player& user);
    void RockAttack(Runner_Player& user);
    // Where the rocket goes: the boss, or the treasure box's aim mark; null when neither.
    static Transform* RocketTarget(const Runner_Player& user);
};

}  // namespace kr
