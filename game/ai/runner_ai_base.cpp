/*
 * Supplies what the AI states share: reading the user, clock and attacker count from the race,
 * easing the rider's speed, and passing status changes to its AIManager.
 */
#include "game/ai/runner_ai_base.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"

namespace kr {

// Needs a rider that has been through Setup, as aiMgr is dereferenced untested.
AIManager& RunnerAIBase::Ai() const { return *aiPlayer.aiMgr; }

Runner_Player* RunnerAIBase::User() const { return mgr.User(); }

float RunnerAIBase::DeltaTime() const { return mgr.DeltaTime(); }

void RunnerAIBase::SwitchAIStatus(RunnerAIStatus to) {
    if (aiPlayer.aiMgr) aiPlayer.aiMgr->SwitchAIStatus(to);
}

// Without a user the gap reads 0, as if level.
float RunnerAIBase::Distance() const {
    const Runner_Player* user = User();
    if (!user) return 0.0f;
    return aiPlayer.transform()->position().z - user->transform()->position().z;
}

void RunnerAIBase::LerpSpeed(float speed) {
    // At 60 frames a second each step covers 8/60, about 13%, of the remaining difference.
    aiPlayer.speed = Lerp(aiPlayer.speed, speed, DeltaTime() * 8.0f);
}

void RunnerAIBase::LerpSpeedUser(float add) {
    const Runner_Player* user = User();
    if (!user || aiPlayer.mIsBoost || user->mIsBoost) return;
    const float base = user->speed >= Runner_Player::SPEED_MAX ? Runner_Player::SPEED_MAX : user->speed;
    LerpSpeed(base + add);
}

bool RunnerAIBase::CanAttack() const {
    return !aiPlayer.AttackPlaying() && aiPlayer.CanAttack(Runner_Player::AttackArea::All) &&
           mgr.AttackAICount() < 2;
}

}  // namespace kr
