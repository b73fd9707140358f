// The fighting states: riding around the user, swinging at the user, breaking away, and the
// two knocked states the user's steering and kick push riders into.
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/ai/runner_ai_states.h"

namespace kr {

using Fit = AIManager::FitType;

void RunnerAIAuto::Enter(RunnerAIStatus from) {
    prew = from;
    time = 4.0f + 2.0f * AIManager::Random();
    // The wanted gap lies between 5 units behind the user and 7 ahead.
    mLeadDistance = 12.0f * AIManager::Random() - 5.0f;
    mAddSpeed = 2.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::MinMove);
}

void RunnerAIAuto::Update() {
    const float dt = DeltaTime();
    time -= dt;
    const float gap = Distance();
    // For a place behind, the band runs from the wanted gap to 1.5 times it. At -4 the rider slows
    // while its gap is above -4, speeds up at double rate below -6, and matches the user in
    // between.
    if (mLeadDistance < 0.0f) {
        if (gap > mLeadDistance) LerpSpeedUser(-mAddSpeed);
        else if (gap < 1.5f * mLeadDistance) LerpSpeedUser(2.0f * mAddSpeed);
        else LerpSpeedUser(0.0f);
    } else {
        // The same band mirrored for a place ahead: at 4 it speeds up below 4 and eases back above
        // 6.
        if (gap < mLeadDistance) LerpSpeedUser(mAddSpeed);
        else if (gap > 1.5f * mLeadDistance) LerpSpeedUser(-mAddSpeed);
        else LerpSpeedUser(0.0f);
    }
    if (time >= 0.0f) {
        mAttackTime += dt;
        if (mAttackTime > 1.0f) {
            if (AIManager::Random() < 0.8f && CanAttack()) SwitchAIStatus(RunnerAIStatus::ATTACK);
            // Reset whether or not the try succeeded, so the next one is again over a second away.
            mAttackTime = 0.0f;
        }
    } else if (AIManager::Random() < 0.8f && CanAttack()) {
        SwitchAIStatus(RunnerAIStatus::ATTACK);
    } else {
        // The round has run out and its last try failed, so a new round gets fresh values.
        time = 4.0f + 2.0f * AIManager::Random();
        // Moves the rider towards the user's other side: -4 becomes something from -2 to 3, and 6
        // something from 3 down to -2.
        mLeadDistance = mLeadDistance < 0.0f ? mLeadDistance + 5.0f * AIManager::Random() + 2.0f
                                             : 0.5f * mLeadDistance - 5.0f * AIManager::Random();
        mAddSpeed = 2.0f + 2.0f * AIManager::Random();
        Ai().InitEscapeBlocks(Fit::Random);
    }
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIAttack::Enter(RunnerAIStatus from) {
    prew = from;
    const Runner_Player* user = User();
    const float x = aiPlayer.transform()->position().x;
    // The argument means left, so a rider to the right of the user swings left; with no user it
    // swings right.
    aiPlayer.SwingWeapon(user && x > user->transform()->position().x);
    time = 0.5f + 0.3f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::NearestUser);
}

void RunnerAIAttack::Update() {
    time -= DeltaTime();
    if (time < 0.0f) {
        const Runner_Player* user = User();
        const float r = AIManager::Random();
        if (user) aiPlayer.speed = user->speed - 2.0f * r;
        const float r2 = AIManager::Random();
        // One draw settles both choices. If CanAttack holds, 0.6 swings again and 0.8 goes to
        // AUTO; if not, 0.3 goes to DESERT and 0.6 to AUTO. Calling Enter directly restarts the
        // swing and timer without a status change.
        if (CanAttack() && r2 < 0.75f) Enter(RunnerAIStatus::ATTACK);
        else SwitchAIStatus(r2 < 0.5f ? RunnerAIStatus::DESERT : RunnerAIStatus::AUTO);
    } else {
        LerpSpeedUser(0.0f);
    }
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIDesert::Enter(RunnerAIStatus from) {
    prew = from;
    time = 3.0f + 1.5f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::LeaveUser);
}

void RunnerAIDesert::Update() {
    time -= DeltaTime();
    const Runner_Player* user = User();
    // Compares the chosen lanes, not the current positions. With no user both this and Distance
    // are 0, so only the timer ends the state.
    const float lateral = user ? std::fabs(aiPlayer.mTargetRoadPosX - user->mTargetRoadPosX) : 0.0f;
    if (lateral > 2.5f || Distance() < -2.0f || time < 0.0f) SwitchAIStatus(RunnerAIStatus::AUTO);
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIHit::Enter(RunnerAIStatus from) {
    prew = from;
    const Runner_Player* user = User();
    float s = 1.0f, k = 0.0f;
    if (user) {
        s = user->carSteer >= 0.0f ? 1.0f : -1.0f;
        const float range = user->rateMax - user->rateMin;
        // The user's steering speed as a share of its range; a racer with no range pushes softly.
        k = range != 0.0f ? (user->TouchSpeed() - user->rateMin) / range : 0.0f;
    }
    // With rateMin 2, rateMax 10 and a steering speed of 6, k is 0.5: the rider slides 1.7 units
    // at 8.5 units per second. The clamp shortens the slide near the road's edge.
    mNewPosX = Clamp(aiPlayer.mTargetRoadPosX + s * (3.0f * k + 0.2f), -AIManager::ROAD_EDGE, AIManager::ROAD_EDGE);
    nNewPosZ = aiPlayer.transform()->position().z;
    // Carries the direction's sign, so speed and target point the same way.
    mSpeed = s * (15.0f * k + 1.0f);
}

void RunnerAIHit::Update() {
    if (Ai().Turn2Road(mNewPosX, nNewPosZ, mSpeed, false)) SwitchAIStatus(RunnerAIStatus::AUTO);
}

void RunnerAIKickHIT::Enter(RunnerAIStatus from) {
    prew = from;
    const Runner_Player* user = User();
    // The side comes from where the two riders are, not from the user's steering as in
    // RunnerAIHit; level riders, or no user, give a throw towards positive x.
    const float dx = user ? aiPlayer.transform()->position().x - user->transform()->position().x : 0.0f;
    const float s = dx >= 0.0f ? 1.0f : -1.0f;
    mNewPosX = Clamp(aiPlayer.mTargetRoadPosX + 5.0f * s, -AIManager::ROAD_EDGE, AIManager::ROAD_EDGE);
    nNewPosZ = aiPlayer.transform()->position().z;
    mSpeed = 15.0f * s;
}

void RunnerAIKickHIT::Update() {
    // The state lasts until Turn2Road returns true, with no timer to end it sooner.
    if (Ai().Turn2Road(mNewPosX, nNewPosZ, mSpeed, false)) SwitchAIStatus(RunnerAIStatus::AUTO);
}

}  // namespace kr
