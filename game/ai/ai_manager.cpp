// The state machine half of AIManager: building the states, switching and running them.
#include "game/ai/ai_manager.h"

#include "engine/math/mathf.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/ai/runner_ai_states.h"

namespace kr {

// Defined here, where RunnerAIBase is complete, because the header just forward-declares it and
// unique_ptr needs the full type to destroy the states.
AIManager::AIManager() = default;
AIManager::~AIManager() = default;

void AIManager::Setup(Runner_AI* aiPlayer, AIRace* race) {
    mStatus = RunnerAIStatus::INVALID;
    mAIPlayer = aiPlayer;
    mRace = race ? race : &AIRace::Live();
    // mAIPlayer and mRace must be set first, since the state objects are built with references to
    // them.
    SetupAIStatus();
    mEscapeStep = EscapeStep::THINK;
}

void AIManager::SetupAIStatus() {
    for (auto& s : mRunnerAIBases) s.reset();
    if (!mAIPlayer) return;
    AIRace& r = *mRace;
    Runner_AI& p = *mAIPlayer;
    auto put = [&](RunnerAIStatus s, std::unique_ptr<RunnerAIBase> state) {
        mRunnerAIBases[size_t(s)] = std::move(state);
    };
    put(RunnerAIStatus::INIT, std::make_unique<RunnerAIInit>(r, p, RunnerAIStatus::INIT));
    put(RunnerAIStatus::LEAD, std::make_unique<RunnerAILead>(r, p, RunnerAIStatus::LEAD));
    put(RunnerAIStatus::WAIT, std::make_unique<RunnerAIWait>(r, p, RunnerAIStatus::WAIT));
    put(RunnerAIStatus::HINDER, std::make_unique<RunnerAIHinder>(r, p, RunnerAIStatus::HINDER));
    put(RunnerAIStatus::AUTO, std::make_unique<RunnerAIAuto>(r, p, RunnerAIStatus::AUTO));
    put(RunnerAIStatus::ATTACK, std::make_unique<RunnerAIAttack>(r, p, RunnerAIStatus::ATTACK));
    put(RunnerAIStatus::DESERT, std::make_unique<RunnerAIDesert>(r, p, RunnerAIStatus::DESERT));
    put(RunnerAIStatus::CATCH, std::make_unique<RunnerAICatch>(r, p, RunnerAIStatus::CATCH));
    put(RunnerAIStatus::BACK, std::make_unique<RunnerAIBack>(r, p, RunnerAIStatus::BACK));
    put(RunnerAIStatus::SIDEHIT, std::make_unique<RunnerAIHit>(r, p, RunnerAIStatus::SIDEHIT));
    put(RunnerAIStatus::KICKHIT, std::make_unique<RunnerAIKickHIT>(r, p, RunnerAIStatus::KICKHIT));
}

// Returns null for values outside the table and for slots left empty, so callers test the result.
RunnerAIBase* AIManager::State(RunnerAIStatus s) const {
    const int i = int(s);
    if (i <= 0 || i >= int(RunnerAIStatus::_MAX)) return nullptr;
    return mRunnerAIBases[size_t(i)].get();
}

void AIManager::SwitchAIStatus(RunnerAIStatus v) {
    // Asking for the current status does nothing, so a state is not restarted this way.
    if (v == mStatus) return;
    const RunnerAIStatus old = mStatus;
    if (old != RunnerAIStatus::INVALID)
        if (RunnerAIBase* cur = State(old)) cur->Leave(v);
    if (RunnerAIBase* next = State(v)) next->Enter(old);
    // Written last: Leave and Enter still see the old status through Status(), and a switch
    // started inside Enter would be overwritten here.
    mStatus = v;
}

void AIManager::Update() {
    if (!mAIPlayer) return;
    if (mAIPlayer->state == Runner_Player::RunnerState::RACING && mStatus != RunnerAIStatus::INVALID)
        if (RunnerAIBase* cur = CurrentStatus()) cur->Update();
    // Runs whether the rider is racing or not, after the state's own update. At a smooth delta of
    // 0.02 the steer loses a fifth per frame.
    mAIPlayer->carSteer = Lerp(mAIPlayer->carSteer, 0.0f, mRace->SmoothDeltaTime() * 10.0f);
}

}  // namespace kr
