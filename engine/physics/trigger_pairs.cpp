/*
 * Keeps one entry per unordered collider pair, stamped with the step it last touched; EndStep
 * drops entries whose stamp is old, which lets Touch treat a fresh insertion as a new overlap.
 */
#include "engine/physics/trigger_pairs.h"

namespace kr {

bool TriggerPairs::Touch(uint64_t a, uint64_t b, bool atRest) {
    auto [it, inserted] = pairs_.try_emplace(MakeKey(a, b), PairState{step_, atRest});
    PairState& t = it->second;
    // Several touches in one step are OR-ed together; a flag from an earlier step is dropped.
    t.atRest = (t.step == step_ && !inserted ? t.atRest : false) || atRest;
    t.step = step_;
    return inserted;
}

void TriggerPairs::EndStep() {
    std::erase_if(pairs_, [&](const auto& p) { return p.second.step != step_; });
}

void TriggerPairs::Remove(uint64_t collider) {
    std::erase_if(pairs_, [&](const auto& p) { return p.first.lo == collider || p.first.hi == collider; });
}

bool TriggerPairs::Touching(uint64_t a, uint64_t b) const { return pairs_.count(MakeKey(a, b)) > 0; }

}  // namespace kr

namespace kr {

bool TriggerPairs::TouchedThisStep(uint64_t a, uint64_t b) const {
    auto it = pairs_.find(MakeKey(a, b));
    return it != pairs_.end() && it->second.step == step_;
}

}  // namespace kr
