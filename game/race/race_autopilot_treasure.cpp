/*
 * Turns the state of a treasure-box shot into one finger action per call. A changed shot count
 * draws a new plan, and later calls hold until the predicted mark position fits it. A tap from a
 * lowered finger spans two calls, Lift then Press, joined by mTapping.
 */
#include "game/race/race_autopilot_treasure.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/race/run_manager.h"
#include "game/race/treasure_box.h"

namespace kr {

namespace {
const char* PlanName(AutopilotTreasure::Plan p) {
    switch (p) {
        case AutopilotTreasure::Plan::Hit: return "tap in the zone";
        case AutopilotTreasure::Plan::Miss: return "tap off the zone";
        case AutopilotTreasure::Plan::NoTap: return "no tap";
    }
    return "";
}
}  // namespace

AutopilotTreasure::Finger AutopilotTreasure::Decide(const Runner_Player& r, bool fingerDown) {
    const RacerTreasureShot& shot = r.treasure;
    if (!shot.IsShootTresaureBox) {
        mTapping = false;
        return Finger::Steer;
    }
    // One draw per shot: below 0.7 plans a hit, below 0.9 a miss, the rest no tap.
    if (shot.opened != mShot) {
        mShot = shot.opened;
        const float draw = Random::value();
        mPlan = draw < HIT_SHARE ? Plan::Hit : draw < HIT_SHARE + MISS_SHARE ? Plan::Miss : Plan::NoTap;
        mTapping = false;
        Log::Info("autopilot: treasure box shot {}: {}", mShot, PlanName(mPlan));
    }
    if (mTapping) {
        mTapping = false;
        return Finger::Press;
    }
    if (shot.IsShootTresaureBoxClicked || mPlan == Plan::NoTap) return Finger::Hold;
    RunManager* rm = RunManager::get();
    const TreasureBox* box = rm ? TreasureBox::Of(rm->TBox.get()) : nullptr;
    if (!box || !box->gameObject()->activeSelf() || !box->moveX) return Finger::Hold;
    // The mark is judged three frames ahead, when the press counts.
    const float step = TreasureBox::XMOVE_DISTANCE * Time::unscaledDeltaTime() * float(box->moveDir);
    const float at = std::fabs(box->currentMove + step * TAP_LAG_FRAMES);
    const bool now = mPlan == Plan::Hit ? at < HIT_AIM : at > MISS_FROM && at < MISS_TO;
    if (!now) return Finger::Hold;
    // A raised finger can press at once; a lowered one must lift first.
    if (!fingerDown) return Finger::Press;
    mTapping = true;
    return Finger::Lift;
}

}  // namespace kr
