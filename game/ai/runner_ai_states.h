#pragma once
// The states of an AI rider, one class per RunnerAIStatus. Gaps are along the road to the
// user (positive: ahead); "speed up by a" means easing to the user's speed plus a.
#include "game/ai/runner_ai_base.h"

namespace kr {

// Start-up: eases to its own start speed, then goes to the state of its group.
class RunnerAIInit final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mInitSpeed = 0.0f;
};

// Stays 40 to 50 units ahead of the user.
class RunnerAILead final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;

private:
    void Draw();
};

// Drops back until the user is a few units ahead of it at most, then fights.
class RunnerAIWait final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;
};

// Drops back into the user's lane until level with the user, then fights.
class RunnerAIHinder final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;
};

// Rides around the user at a drifting gap and attacks now and then.
class RunnerAIAuto final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;
    float mAttackTime = 0.0f;  // not reset by Enter
};

// Swings at the user, and swings again while the user stays in reach.
class RunnerAIAttack final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
};

// Moves away from the user's lane for a few seconds.
class RunnerAIDesert final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
};

// Closes up from behind and attacks.
class RunnerAICatch final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;
};

// Stays 10 to 14 units behind the user.
class RunnerAIBack final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mLeadDistance = 0.0f, mAddSpeed = 0.0f;
};

// Pushed sideways by the user steering into it; fights again once the slide is over.
class RunnerAIHit final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mNewPosX = 0.0f, nNewPosZ = 0.0f, mSpeed = 0.0f;
};

// Kicked away by the user: thrown 5 units from the kicker at 15 units per second.
class RunnerAIKickHIT final : public RunnerAIBase {
public:
    using RunnerAIBase::RunnerAIBase;
    void Enter(RunnerAIStatus from) override;
    void Update() override;
    float mNewPosX = 0.0f, nNewPosZ = 0.0f, mSpeed = 0.0f;
};

}  // namespace kr
