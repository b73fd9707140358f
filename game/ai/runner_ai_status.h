#pragma once
// The states of an AI rider's state machine. INVALID means not started; _MAX sizes the
// table of state objects.
namespace kr {

enum class RunnerAIStatus : int {
    INVALID = 0,
    INIT = 1,
    LEAD = 2,
    WAIT = 3,
    HINDER = 4,
    AUTO = 5,
    ATTACK = 6,
    DESERT = 7,
    CATCH = 8,
    BACK = 9,
    SIDEHIT = 10,
    KICKHIT = 11,
    _MAX = 12,
};

const char* ToString(RunnerAIStatus s);

}  // namespace kr
