#include "game/race/race_autopilot_fight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"

namespace kr {

namespace {

bool Ranged(const StoreObject& weapon) { return weapon.attr1 == WeaponData::POWERTYPE_RANGED; }

// The part of the road x a goal may lie in: both bikes stay on the road.
float OnRoad(float x) { return Clamp(x, -AutopilotFight::EDGE_X, AutopilotFight::EDGE_X); }

}  // namespace

bool AutopilotFight::Hittable(const Runner_Player& user, const Runner_Player& ai) {
    if (&ai == &user || ai.state != Runner_Player::RunnerState::RACING) return false;
    if (!ai.gameObject()->activeInHierarchy()) return false;
    return ai.mIsFlying == user.mIsFlying;
}

bool AutopilotFight::InReach(const Runner_Player& user, float x, float z, const Runner_Player& ai) {
    const StoreObject* w = user.weapon;
    if (!w || !Hittable(user, ai)) return false;
    const Vec3 at = ai.transform()->position();
    const float dz = at.z - z, dx = at.x - x;
    if (Ranged(*w)) {
        // The cone is measured on the road's plane here; a jump tilts it only for a moment.
        const float angle = glm::degrees(std::atan2(std::fabs(dx), dz));
        return dz > 2.0f && dz < w->distance && angle <= Runner_Player::MAXSHOOTANGLE;
    }
    return std::fabs(dz) < (ai.ColliderZ + user.ColliderZ) * 0.5f && std::fabs(dx) < w->distance;
}

float AutopilotFight::MeleeOffset(const Runner_Player& user, const Runner_Player& ai) {
    const float reach = user.weapon ? user.weapon->distance : 0.0f;
    const float touching = (user.ColliderX + ai.ColliderX) * 0.5f + SIDE_CLEARANCE;
    // Long weapons are swung from further out, clear of the other's elbows; short ones
    // from just beyond touching. Never beyond what the weapon reaches.
    return std::min(std::max(touching, reach * 0.6f), std::max(reach - 0.25f, 0.0f));
}

float AutopilotFight::GunGap(float distance) {
    return std::clamp(distance * 0.45f, std::min(4.0f, distance - 1.0f), std::max(distance - 2.0f, 2.5f));
}

FightGoal AutopilotFight::PlanAgainst(const Runner_Player& user, Runner_Player& ai) {
    FightGoal g;
    const StoreObject* w = user.weapon;
    if (!w) return g;
    g.target = &ai;
    const Vec3 me = user.transform()->position();
    const Vec3 at = ai.transform()->position();
    const float dz = at.z - me.z;
    if (Ranged(*w)) {
        // Straight behind it: the cone is widest there and nothing else is in the line.
        g.x = OnRoad(at.x);
        const float gap = GunGap(w->distance);
        const float slack = std::max(0.2f * (w->distance - 2.0f), 0.5f);
        g.pace = dz > gap + slack ? 1.0f : (dz < gap - slack ? -1.0f : 0.0f);
    } else {
        const float offset = MeleeOffset(user, ai);
        // Stay on the side the user already is on, unless the road ends there.
        float side = me.x < at.x ? -1.0f : 1.0f;
        if (std::fabs(at.x + side * offset) > EDGE_X) side = -side;
        g.x = OnRoad(at.x + side * offset);
        const float zone = (ai.ColliderZ + user.ColliderZ) * 0.5f;
        g.pace = dz > 0.25f * zone ? 1.0f : (dz < -0.25f * zone ? -1.0f : 0.0f);
    }
    g.inReach = InReach(user, me.x, me.z, ai);
    return g;
}

FightGoal AutopilotFight::Plan(const Runner_Player& user, const std::vector<Handle<Runner_Player>>& ais,
                               const Runner_Player* lastTarget) {
    FightGoal best;
    const StoreObject* w = user.weapon;
    if (!w || user.IsRock || user.state != Runner_Player::RunnerState::RACING) return best;
    const Vec3 me = user.transform()->position();
    float bestCost = 1e30f;
    for (const auto& h : ais) {
        Runner_Player* ai = h.get();
        if (!ai || !Hittable(user, *ai)) continue;
        const Vec3 at = ai->transform()->position();
        const float dz = at.z - me.z;
        if (dz > CHASE_AHEAD || dz < -CHASE_BEHIND) continue;
        // Distance along the road to where the weapon reaches, then across it; one behind
        // the user costs more, as the user can only let it catch up slowly.
        const float wantDz = Ranged(*w) ? GunGap(w->distance) : 0.0f;
        const float along = dz - wantDz;
        float cost = (along >= 0.0f ? along : -2.0f * along) + 0.5f * std::fabs(at.x - me.x);
        if (ai == lastTarget) cost -= KEEP_TARGET_BONUS;
        if (cost < bestCost) {
            bestCost = cost;
            best = PlanAgainst(user, *ai);
        }
    }
    return best;
}

}  // namespace kr
