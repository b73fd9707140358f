#pragma once
// How the autopilot fights: which AI racer to go for, and where on the road to ride so that
// the weapon in hand reaches it. The racer's weapon strikes by itself once a target is in
// reach; the pilot only has to get there.
//
//   melee (single or group): come alongside, a little more than the two bikes' half widths
//                            apart and inside the weapon's distance, at the same z;
//   ranged:                  ride in its wake, a few units behind and well inside the
//                            gun's distance, where the 45 degree cone holds it easily.
//
//   FightGoal g = AutopilotFight::Plan(*user, RunManager::get()->AIPlayers, lastTarget);
//   if (g.target) { steer to g.x; hold the finger while g.pace > 0, lift it while < 0 }
#include <vector>

#include "engine/core/handle.h"
#include "game/race/runner_player.h"

namespace kr {

struct FightGoal {
    Runner_Player* target = nullptr;  // null: nobody worth chasing
    float x = 0.0f;                         // road x to ride at
    // > 0: the target is further ahead than wanted (speed up); < 0: the user is too far
    // ahead of it (fall back); 0: the gap is right.
    float pace = 0.0f;
    // The target is where the weapon reaches it now, by the same rules the racer strikes by.
    bool inReach = false;
};

class AutopilotFight {
public:
    // How far along the road an opponent is still worth riding to.
    static constexpr float CHASE_AHEAD = 60.0f;
    static constexpr float CHASE_BEHIND = 15.0f;
    // The furthest x the pilot rides to beside a racer; the road's edge is at 6.
    static constexpr float EDGE_X = 5.3f;
    // Clearance kept beyond touching side by side: touching shoves the other racer away.
    static constexpr float SIDE_CLEARANCE = 0.2f;
    // A target of the last frame costs this much less, so the pilot does not dither.
    static constexpr float KEEP_TARGET_BONUS = 4.0f;

    // The goal against the best opponent for the user's weapon; no target when the user has
    // no weapon, holds the rocket launcher, or nobody live is within the chase window.
    static FightGoal Plan(const Runner_Player& user, const std::vector<Handle<Runner_Player>>& ais,
                          const Runner_Player* lastTarget = nullptr);
    // The goal against one given opponent (no window check).
    static FightGoal PlanAgainst(const Runner_Player& user, Runner_Player& ai);

    // Racing, in the scene and on the ground like the user: something a swing or shot can hit.
    static bool Hittable(const Runner_Player& user, const Runner_Player& ai);
    // The reach rules of the racer's strike, for a user at (x, z) against ai.
    static bool InReach(const Runner_Player& user, float x, float z, const Runner_Player& ai);
    // The side offset a melee weapon is swung from, and the gap a gun keeps.
    static float MeleeOffset(const Runner_Player& user, const Runner_Player& ai);
    static float GunGap(float distance);
};

}  // namespace kr
