/*
 * Splits the AI racers into groups by road position, then trades riders between the groups on a
 * random timer. Setup sorts the shared array and hands out the first groups; Update counts
 * mTimeWheel down and runs Regroup once it drops below zero. Regroup compares group sizes with
 * targets for the number of live riders, chooses riders through Pick and sends them on through
 * Move. Until Setup has stored the array, Update returns at once.
 */
#include "game/ai/ai_dispatch_manager.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/ai/ai_manager.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"

namespace kr {
namespace {

bool Racing(const Runner_AI* ai) { return ai && ai->state == Runner_Player::RunnerState::RACING; }

// Group first, then the state, as every move of the dispatcher does.
void Move(Runner_AI* ai, AIGroup g, RunnerAIStatus s) {
    ai->Group = g;
    if (ai->aiMgr) ai->aiMgr->SwitchAIStatus(s);
}

}  // namespace

AIDispatchManager::AIDispatchManager(AIRace* race) : mRace(race ? race : &AIRace::Live()) {}

void AIDispatchManager::Setup(std::vector<Handle<Runner_Player>>* ais, Runner_Player* user) {
    AIPlayers = ais;
    UserPlayer = user;
    if (!AIPlayers) return;
    SortAI();
    const int tangleSize = AIManager::NextInt(2, 3);
    const int backSize = AIManager::NextInt(2, 3);
    int visited = 0;
    // Walks from the back of the sorted array, so the rearmost riders fill Backward first. With
    // ten riders, backSize 2 and tangleSize 3, the last two become Backward, the next three Tangle
    // and the front five Lead.
    for (auto it = AIPlayers->rbegin(); it != AIPlayers->rend(); ++it) {
        Runner_AI* ai = Runner_AI::Of(it->get());
        if (!ai) continue;  // a missing racer takes no place in a group
        if (visited < backSize) ai->Group = AIGroup::Backward;
        else if (visited < backSize + tangleSize) ai->Group = AIGroup::Tangle;
        else ai->Group = AIGroup::Lead;
        ++visited;
    }
    mTimeWheel = float(AIManager::NextInt(8, 10));
    mSaveLiveCount = int(AIPlayers->size());
}

void AIDispatchManager::SortAI() {
    // Frontmost first; missing racers go to the back.
    std::stable_sort(AIPlayers->begin(), AIPlayers->end(),
                     [](const Handle<Runner_Player>& a, const Handle<Runner_Player>& b) {
                         const Runner_Player* pa = a.get();
                         const Runner_Player* pb = b.get();
                         // True just when a is present and b is missing. Two missing racers
                         // compare as equal, which keeps the strict ordering that stable_sort
                         // requires.
                         if (!pa || !pb) return pa && !pb;
                         return pa->transform()->position().z > pb->transform()->position().z;
                     });
}

int AIDispatchManager::Count(AIGroup g) const {
    int n = 0;
    if (AIPlayers)
        for (const auto& h : *AIPlayers) {
            const Runner_AI* ai = Runner_AI::Of(h.get());
            if (Racing(ai) && ai->Group == g) ++n;
        }
    return n;
}

Runner_AI* AIDispatchManager::Pick(AIGroup g) const {
    if (!AIPlayers) return nullptr;
    std::vector<Runner_AI*> found;
    for (const auto& h : *AIPlayers) {
        Runner_AI* ai = Runner_AI::Of(h.get());
        if (!Racing(ai) || ai->Group != g) continue;
        // An attacking rider still counts in TangleCount but cannot be picked, so the count can be
        // above zero while the pick is null.
        if (g == AIGroup::Tangle && ai->AIStatus() == RunnerAIStatus::ATTACK) continue;
        found.push_back(ai);
    }
    if (found.empty()) return nullptr;
    return found[size_t(AIManager::NextInt(0, int(found.size()) - 1))];
}

void AIDispatchManager::Update() {
    if (!AIPlayers || AIPlayers->empty()) return;
    const Runner_AI* first = Runner_AI::Of((*AIPlayers)[0].get());
    if (!first) return;
    const RunnerAIStatus s = first->AIStatus();
    if (s == RunnerAIStatus::INVALID || s == RunnerAIStatus::INIT) return;
    const int live = mRace->LiveAICount();
    if (live != mSaveLiveCount) {
        mSaveLiveCount = live;
        // One cut of 4 per change of the count, however many riders it covers: a wheel at 3 drops
        // to -1 and the pass runs in this same frame.
        mTimeWheel -= 4.0f;  // a kill or a revive brings the next pass forward
    }
    mTimeWheel -= mRace->DeltaTime();
    if (mTimeWheel >= 0.0f) return;
    mTimeWheel = float(AIManager::NextInt(8, 10));
    Regroup();
    mTimeWheel = float(AIManager::NextInt(8, 10));
}

void AIDispatchManager::Regroup() {
    const int live = mRace->LiveAICount();
    int leadTarget = 4, tangleTarget = 3, backTarget = 3;
    if (live <= 2) {
        leadTarget = 1, tangleTarget = 2, backTarget = 0;
    } else if (live <= 5) {
        leadTarget = 2, tangleTarget = 3, backTarget = 1;
    }

    if (LeadCount() < leadTarget) {
        if (Runner_AI* ai = RandomLead()) {
            const float r = AIManager::Random();
            if (r < 0.2f) Move(ai, AIGroup::Tangle, RunnerAIStatus::WAIT);
            else if (r < 0.25f) Move(ai, AIGroup::Tangle, RunnerAIStatus::HINDER);
        }
    } else {
        // Drawn before the pick, whereas the branch above draws after it; a scripted random source
        // has to supply its values in that order.
        const float r = AIManager::Random();
        if (Runner_AI* ai = RandomLead()) {
            if (r < 0.1f) Move(ai, AIGroup::Backward, RunnerAIStatus::BACK);
            else Move(ai, AIGroup::Tangle, r < 0.7f ? RunnerAIStatus::WAIT : RunnerAIStatus::HINDER);
        }
    }

    // Counted afresh, so a rider just moved from Lead into Tangle is included and can be picked
    // again in this pass.
    if (TangleCount() < tangleTarget) {
        Runner_AI* ai = RandomTangle();
        const float r = AIManager::Random();
        if (ai) {
            if (r < 0.2f) Move(ai, AIGroup::Backward, RunnerAIStatus::BACK);
            else if (r < 0.4f) Move(ai, AIGroup::Lead, RunnerAIStatus::LEAD);
        }
    } else {
        const float r = AIManager::Random();
        if (Runner_AI* ai = RandomTangle()) {
            if (r < 0.5f) Move(ai, AIGroup::Backward, RunnerAIStatus::BACK);
            else Move(ai, AIGroup::Lead, RunnerAIStatus::LEAD);
        }
        // The rider moved above has already left Tangle, so this pick is a different one; it stays
        // put in about 70 percent of draws.
        if (Runner_AI* ai2 = RandomTangle()) {
            const float r2 = AIManager::Random();
            if (r2 < 0.15f) Move(ai2, AIGroup::Lead, RunnerAIStatus::LEAD);
            else if (r2 < 0.3f) Move(ai2, AIGroup::Backward, RunnerAIStatus::BACK);
        }
    }

    const int n = BackCount();
    Runner_AI* ai = RandomBack();
    // With two or fewer live riders the target is 0, so this branch cannot run and a rider found
    // here goes to Lead.
    if (n < backTarget) {
        if (ai && AIManager::Random() < 0.15f) Move(ai, AIGroup::Tangle, RunnerAIStatus::CATCH);
    } else if (ai) {
        Move(ai, AIGroup::Lead, RunnerAIStatus::LEAD);
    }
}

}  // namespace kr
