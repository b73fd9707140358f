// The states the dispatcher sends riders to: start-up, lead, wait, hinder, catch and back.
#include "engine/core/transform.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/ai/runner_ai_states.h"

namespace kr {

using Fit = AIManager::FitType;

// Picks a random start-up delay and speed; Update holds that speed until the delay is over. A
// Random() of 0.5 gives 3 seconds.
void RunnerAIInit::Enter(RunnerAIStatus from) {
    prew = from;
    time = 2.0f + 2.0f * AIManager::Random();
    mInitSpeed = 30.0f + float(AIManager::NextInt(0, 10));
}

void RunnerAIInit::Update() {
    time -= DeltaTime();
    if (time < 0.0f) {
        time = 0.0f;
        // A group without a case stays in this state: time is back at 0, so the next positive
        // DeltaTime() takes it below zero and the group is looked at again.
        switch (aiPlayer.Group) {
            case AIGroup::Tangle: SwitchAIStatus(RunnerAIStatus::AUTO); break;
            case AIGroup::Backward: SwitchAIStatus(RunnerAIStatus::BACK); break;
            case AIGroup::Lead: SwitchAIStatus(RunnerAIStatus::LEAD); break;
        }
        return;
    }
    LerpSpeed(mInitSpeed);
}

// Enter calls this once and Update calls it again whenever the timer runs out, so the wanted gap
// changes during the race.
void RunnerAILead::Draw() {
    time = 3.0f + AIManager::Random();
    mLeadDistance = 40.0f + 10.0f * AIManager::Random();
    mAddSpeed = 4.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::AUTO);
}

void RunnerAILead::Enter(RunnerAIStatus from) {
    prew = from;
    Draw();
}

// Holds the gap between mLeadDistance and 1.5 times that. With mLeadDistance 40, a gap of -5 asks
// for double mAddSpeed, 20 for mAddSpeed, 50 for 0 and 70 for -mAddSpeed. The neutral band avoids
// flipping between faster and slower at one distance.
void RunnerAILead::Update() {
    const float gap = Distance();
    if (gap < 0.0f) LerpSpeedUser(2.0f * mAddSpeed);
    else if (gap < mLeadDistance) LerpSpeedUser(mAddSpeed);
    else if (gap > 1.5f * mLeadDistance) LerpSpeedUser(-mAddSpeed);
    else LerpSpeedUser(0.0f);
    time -= DeltaTime();
    if (time < 0.0f) Draw();
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIWait::Enter(RunnerAIStatus from) {
    prew = from;
    mLeadDistance = 4.0f + 4.0f * AIManager::Random();
    mAddSpeed = 5.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::MinMove);
}

void RunnerAIWait::Update() {
    if (Distance() > mLeadDistance) LerpSpeedUser(-mAddSpeed);
    else SwitchAIStatus(RunnerAIStatus::AUTO);
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIHinder::Enter(RunnerAIStatus from) {
    prew = from;
    mLeadDistance = 0.0f;
    mAddSpeed = 5.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::NearestUser);
}

void RunnerAIHinder::Update() {
    time -= DeltaTime();
    if (Distance() > 0.0f) LerpSpeedUser(-mAddSpeed);
    else SwitchAIStatus(RunnerAIStatus::AUTO);
    Ai().EscapeBlocks(1.0f);
}

void RunnerAICatch::Enter(RunnerAIStatus from) {
    prew = from;
    mLeadDistance = 2.0f * AIManager::Random();
    mAddSpeed = 5.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::NearestUser);
}

// Random() is drawn only when CanAttack() holds. With the gap reached, a draw of 0.5 leads to
// ATTACK and 0.9 to AUTO.
void RunnerAICatch::Update() {
    if (Distance() < mLeadDistance) {
        LerpSpeedUser(mAddSpeed);
    } else if (CanAttack() && AIManager::Random() < 0.8f) {
        SwitchAIStatus(RunnerAIStatus::ATTACK);
    } else {
        SwitchAIStatus(RunnerAIStatus::AUTO);
    }
    Ai().EscapeBlocks(1.0f);
}

void RunnerAIBack::Enter(RunnerAIStatus from) {
    prew = from;
    mLeadDistance = 10.0f + 4.0f * AIManager::Random();
    mAddSpeed = 2.0f + 2.0f * AIManager::Random();
    Ai().InitEscapeBlocks(Fit::MinMove);
}

// Mirrors the lead state behind the user. With mLeadDistance 12, a gap of -5 asks for -mAddSpeed,
// -15 for 0 and -20 for mAddSpeed.
void RunnerAIBack::Update() {
    const float gap = Distance();
    if (gap > -mLeadDistance) LerpSpeedUser(-mAddSpeed);
    else if (gap < -1.5f * mLeadDistance) LerpSpeedUser(mAddSpeed);
    else LerpSpeedUser(0.0f);
    Ai().EscapeBlocks(1.0f);
}

}  // namespace kr
