#pragma once
// The tactical group of an AI rider. Only the dispatcher writes it; the state machine moves
// a rider between states without touching its group.
namespace kr {

enum class AIGroup : int {
    Lead = 0,      // rides ahead of the user
    Tangle = 1,    // rides around the user: waits, hinders, catches and attacks
    Backward = 2,  // drops back behind the user
};

const char* ToString(AIGroup g);

}  // namespace kr
