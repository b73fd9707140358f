#pragma once
// RunnerAIBase: one state of an AI rider's state machine. Each state object is built once
// when the rider is set up and reused on every visit, so a field that Enter does not set
// keeps its value from the last visit.
#include "game/ai/ai_manager.h"
#include "game/ai/runner_ai_status.h"

namespace kr {

class AIRace;
class Runner_AI;
class Runner_Player;

class RunnerAIBase {
public:
    RunnerAIBase(AIRace& race, Runner_AI& aiPlayer, RunnerAIStatus current)
        : mgr(race), current(current), aiPlayer(aiPlayer) {}
    virtual ~RunnerAIBase() = default;

    virtual void Enter(RunnerAIStatus from) { prew = from; }
    virtual void Leave(RunnerAIStatus /*to*/) {}
    virtual void Update() {}

    AIRace& mgr;
    const RunnerAIStatus current;
    RunnerAIStatus prew = RunnerAIStatus::INVALID;
    Runner_AI& aiPlayer;
    float time = 0.0f;

protected:
    void SwitchAIStatus(RunnerAIStatus to);
    // Rider z minus user z: positive while the rider is ahead.
    float Distance() const;
    void LerpSpeed(float speed);
    // Eases towards the user's speed (capped at SPEED_MAX) plus add; nothing while either boosts.
    void LerpSpeedUser(float add);
    // Not already swinging, the user in reach on either side, and fewer than two attackers.
    bool CanAttack() const;
    AIManager& Ai() const;
    Runner_Player* User() const;
    float DeltaTime() const;
};

}  // namespace kr
