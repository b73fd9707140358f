/*
 * Builds a rider's debug segments flat at its own height: three red ones towards the pending
 * target and four green ones closing a box, or none at all without a lane finder or pending
 * target.
 */
#include "game/ai/ai_debug_lines.h"

#include "engine/core/transform.h"
#include "game/ai/ai_manager.h"
#include "game/ai/runner_ai.h"

namespace kr {

void AIDebugLines(const Runner_AI& ai, std::vector<AIDebugLine>& out) {
    const AIManager* m = ai.aiMgr.get();
    if (!m || !m->mNeedShow) return;
    const Vec3 p = ai.transform()->position();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const float half = ai.ColliderX / 2.0f;
    for (float side : {-half, 0.0f, half})
        out.push_back({{m->mNewPosX + side, p.y, p.z}, {m->mNewPosX + side, p.y, m->mNewPosZ}, red});
    // The barrier look-ahead: the rider's box lengthened forward.
    const float x0 = p.x - half, x1 = p.x + half;
    // Only the front edge is lengthened. With p.z 10 and ColliderZ 2, the box runs from 9 to 11
    // plus AICheckDistance.
    const float z0 = p.z - ai.ColliderZ / 2.0f, z1 = p.z + ai.ColliderZ / 2.0f + float(AIManager::AICheckDistance);
    out.push_back({{x0, p.y, z0}, {x1, p.y, z0}, green});
    out.push_back({{x1, p.y, z0}, {x1, p.y, z1}, green});
    out.push_back({{x1, p.y, z1}, {x0, p.y, z1}, green});
    out.push_back({{x0, p.y, z1}, {x0, p.y, z0}, green});
}

}  // namespace kr
