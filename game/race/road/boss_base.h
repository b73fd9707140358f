#pragma once
// BossBase: the boss of a boss level, the one enemy that is not a racer. The race controller
// activates its object on a boss level, starts it with the race and stops it when the race
// ends; a user's rocket that reaches it is one missile hit; the racing HUD reads its blood.
// A boss kind derives from it (BossHelicopter) and overrides what it does.
#include "engine/core/component.h"
#include "game/core/projectile_targets.h"
#include "game/race/boss_health.h"

namespace kr {

class BossBase : public Component, public MissileReceiver, public BossHealth {
public:
    float Blood = 0.0f;
    float Power = 0.0f;
    // The boss acts (moves, fires).
    bool running = false;

    bool Dead() const { return Blood <= 0.0f; }

    // The boss blows up; nothing in the base.
    virtual void Explosion() {}
    // A rocket reached the boss; nothing in the base.
    void OnMissle() override {}
    virtual void StartRunning(bool enable) { running = enable; }

    // BossHealth
    int BossBlood() const override { return Blood > 0.0f ? int(Blood) : 0; }

protected:
    BossBase() = default;
    BossBase(const BossBase&) = default;
};

}  // namespace kr
