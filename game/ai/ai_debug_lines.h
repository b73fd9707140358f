#pragma once
// The AI's debug picture of one rider (window mode's --debug-ai): while its lane finder has
// a pending target, red lines run along the road from the rider to the target z at the
// target x and half the rider's width either side of it, and green lines outline the box
// in which the rider looks for barriers ahead.
#include <vector>

#include "engine/math/types.h"

namespace kr {

class Runner_AI;

struct AIDebugLine {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    Color color{1, 1, 1, 1};
};

// Appends the rider's lines to out; nothing without a pending target.
void AIDebugLines(const Runner_AI& ai, std::vector<AIDebugLine>& out);

}  // namespace kr
