/*
 * Turns the boss's latest burst into a stretch of road to avoid, or none once BURST_DANGER_TIME
 * has passed since it began.
 */
#include "game/race/race_autopilot_boss.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/race/road/boss_helicopter.h"
#include "game/race/run_manager.h"

namespace kr {

std::optional<AutopilotBoss::Fire> AutopilotBoss::UnderFire() {
    if (!RunManager::IsBossLevel()) return std::nullopt;
    const RunManager* rm = RunManager::get();
    const auto* boss = rm ? dynamic_cast<const BossHelicopter*>(rm->BossComponent()) : nullptr;
    if (!boss || !boss->running || boss->bursts() == 0) return std::nullopt;
    if (Time::time() - boss->lastBurstTime() > BURST_DANGER_TIME) return std::nullopt;
    const float lane = boss->lookPosition.x;
    // With the lane at 2 and the helicopter at 7, the crossing is 4 and the stretch runs from 0.4
    // to 5.6.
    const float crossing = lane + (boss->transform()->position().x - lane) * CROSSING_SHARE;
    return Fire{std::min(lane, crossing) - BURST_HALF_WIDTH, std::max(lane, crossing) + BURST_HALF_WIDTH};
}

}  // namespace kr
