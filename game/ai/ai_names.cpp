/*
 * Gives the AI's group and status values short readable names; a value outside the known ones
 * yields "?" instead of failing.
 */
#include "game/ai/ai_group.h"
#include "game/ai/runner_ai_status.h"

namespace kr {

const char* ToString(AIGroup g) {
    switch (g) {
        case AIGroup::Lead: return "Lead";
        case AIGroup::Tangle: return "Tangle";
        case AIGroup::Backward: return "Backward";
    }
    return "?";
}

const char* ToString(RunnerAIStatus s) {
    static const char* const names[] = {"INVALID", "INIT",   "LEAD", "WAIT",    "HINDER",  "AUTO", "ATTACK",
                                        "DESERT",  "CATCH",  "BACK", "SIDEHIT", "KICKHIT", "_MAX"};
    // The number is the table index, so the names must keep the enum's order.
    const int i = static_cast<int>(s);
    return (i >= 0 && i <= 12) ? names[i] : "?";
}

}  // namespace kr
