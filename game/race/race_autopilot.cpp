#include "game/race/race_autopilot.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/runner_const.h"
#include "game/race/race_autopilot_boss.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/road_traffic.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(RaceAutopilot);

namespace {

// What a thing on the road is worth to the pilot; negative = avoid.
float Worth(int layer, float distance) {
    const float near = 1.0f + 30.0f / (10.0f + std::max(distance, 0.0f));
    // On a boss road the rocket pick-ups are what wins the race.
    if (layer == RunnerConst::LAYER_ROCKET && RunManager::IsBossLevel()) return AutopilotBoss::ROCKET_WORTH * near;
    switch (layer) {
        case RunnerConst::LAYER_CAR: return -100.0f * near;
        case RunnerConst::LAYER_BARRIER: return -12.0f * near;
        case RunnerConst::LAYER_DIAMOND: return 3.0f * near;
        case RunnerConst::LAYER_BOOST1:
        case RunnerConst::LAYER_BOOST2:
        case RunnerConst::LAYER_BOOST3:
        case RunnerConst::LAYER_BOOST4:
        case RunnerConst::LAYER_ROCKET:
        case RunnerConst::LAYER_ROCKETBOOST: return 2.0f * near;
        default: return 0.0f;
    }
}

constexpr LayerMask kSeen = LayerBit(RunnerConst::LAYER_CAR) | LayerBit(RunnerConst::LAYER_BARRIER) |
                            LayerBit(RunnerConst::LAYER_DIAMOND) | LayerBit(RunnerConst::LAYER_BOOST1) |
                            LayerBit(RunnerConst::LAYER_BOOST2) | LayerBit(RunnerConst::LAYER_BOOST3) |
                            LayerBit(RunnerConst::LAYER_BOOST4) | LayerBit(RunnerConst::LAYER_ROCKET) |
                            LayerBit(RunnerConst::LAYER_ROCKETBOOST);

}  // namespace

void RaceAutopilot::VisitFields(FieldVisitor& f) {
    f.Field("racer", racer);
    f.Field("startTap", startTap);
    f.Field("restartTap", restartTap);
    f.Field("restartDelay", restartDelay);
    f.Field("fight", fight);
}

void RaceAutopilot::Awake() {
    mScript = std::make_shared<ScriptedInput>();
    Input::SetScript(mScript);
}

void RaceAutopilot::OnDestroy() {
    // The script goes with the pilot; a held finger is lifted by the reset.
    Input::Reset();
}

RaceAutopilot::LaneChoice RaceAutopilot::ChooseLine(float x, float z, float currentLane, const FightGoal* goal,
                                                    bool wasFighting) {
    // Candidates: the fixed lanes, then the fight goal's x (last) when there is a goal.
    constexpr size_t kLanes = std::size(LANES);
    float line[kLanes + 1];
    float score[kLanes + 1] = {};
    std::copy(std::begin(LANES), std::end(LANES), line);
    const bool withGoal = goal && goal->target;
    const size_t count = withGoal ? kLanes + 1 : kLanes;
    if (withGoal) line[kLanes] = goal->x;
    // near: a miss by a little counts too (false for what is already alongside: a truck
    // passing clear of a line will not hit it any more).
    auto mark = [&](float minX, float maxX, float w, const Runner_Player* except = nullptr, bool near = true) {
        for (size_t i = 0; i < count; ++i) {
            if (except && i == kLanes) continue;
            // Something good must really be under the bike; something bad is kept clear of.
            const float core = w > 0.0f ? PICKUP_HALF_WIDTH : CORE_HALF_WIDTH;
            const float wide = w > 0.0f ? CORE_HALF_WIDTH : LANE_HALF_WIDTH;
            if (maxX > line[i] - core && minX < line[i] + core)
                score[i] += w;
            else if (near && maxX > line[i] - wide && minX < line[i] + wide)
                score[i] += w * NEAR_MISS_SHARE;
        }
    };
    // Oncoming trucks close at up to 155 units per second: they are looked for much
    // further ahead than standing things.
    const float reach = std::max(LOOK_AHEAD, CAR_LOOK_AHEAD);
    const Aabb road{{-ROAD_HALF_WIDTH, -10.0f, z - 1.0f}, {ROAD_HALF_WIDTH, 30.0f, z + reach}};
    for (Collider* c : Physics::OverlapBounds(road, kSeen)) {
        if (!c->isActiveAndEnabled()) continue;
        const int layer = c->gameObject()->layer();
        // The layer first: the parent walk is for props alone.
        if (layer == RunnerConst::LAYER_BARRIER) {
            const BarrierInfo* info = c->GetComponentInParent<BarrierInfo>();
            if (info && info->RiddenThrough()) continue;
        }
        const Aabb b = c->bounds();
        const float ahead = layer == RunnerConst::LAYER_CAR ? CAR_LOOK_AHEAD : LOOK_AHEAD;
        if (b.max.z < z - 1.0f || b.min.z > z + ahead) continue;
        // A truck's distance counts in time, so a fast one far away weighs like a slow one near.
        const float distance = layer == RunnerConst::LAYER_CAR ? (b.min.z - z) * 0.4f : b.min.z - z;
        mark(b.min.x, b.max.x, Worth(layer, distance), nullptr, b.min.z > z + ALONGSIDE);
    }
    // A truck that has gone by comes back from where it was parked, already driving, while
    // that place is far enough ahead; it then gives almost no warning, so its lane counts
    // as taken from the moment it passes until the user nears the place.
    for (RoadTraffic* truck : RoadTraffic::Live()) {
        const float ahead = truck->homePosition().z - z;
        if (ahead < truck->respawnAhead || ahead > CAR_LOOK_AHEAD) continue;
        const Vec3 at = truck->transform()->position();
        if (at.z > z + RETURN_WATCH) continue;  // still to come: its colliders count above
        const BarrierInfo* info = truck->GetComponentInChildren<BarrierInfo>();
        if (info && info->Dead) continue;  // a wreck never comes back
        float minX = 1e30f, maxX = -1e30f;
        for (Collider* c : truck->GetComponentsInChildren<Collider>()) {
            minX = std::min(minX, c->bounds().min.x);
            maxX = std::max(maxX, c->bounds().max.x);
        }
        if (minX <= maxX) mark(minX, maxX, Worth(RunnerConst::LAYER_CAR, ahead * 0.4f));
    }
    // Opponents alongside or just ahead block a lane: the user can't steer through them.
    // The one the pilot fights is where the goal is meant to be, so it blocks only lanes.
    if (RunManager* rm = RunManager::get()) {
        for (const auto& h : rm->AIPlayers) {
            const Runner_Player* ai = h.get();
            if (!ai || !ai->gameObject()->activeInHierarchy() || ai->state == Runner_Player::RunnerState::DEAD) continue;
            const Vec3 ap = ai->transform()->position();
            if (ap.z < z - 3.0f || ap.z > z + 12.0f) continue;
            const float half = std::max(ai->ColliderX, 1.0f) * 0.5f;
            mark(ap.x - half, ap.x + half, -8.0f, withGoal && ai == goal->target ? ai : nullptr);
        }
    }
    // The road a boss's burst is coming down on.
    if (const std::optional<AutopilotBoss::Fire> fire = AutopilotBoss::UnderFire())
        mark(fire->minX, fire->maxX, AutopilotBoss::BURST_WORTH);
    if (withGoal) score[kLanes] += FIGHT_WORTH;
    // Getting somewhere means crossing the lines between: the worst of them, if worse than
    // where the racer is now, counts against the move.
    auto nearestLane = [](float at) {
        size_t n = 0;
        for (size_t i = 1; i < kLanes; ++i)
            if (std::fabs(LANES[i] - at) < std::fabs(LANES[n] - at)) n = i;
        return n;
    };
    const size_t here = nearestLane(x);
    size_t best = here;
    float bestScore = -1e30f;
    for (size_t i = 0; i < count; ++i) {
        float s = score[i];
        const size_t to = i < kLanes ? i : nearestLane(line[i]);
        const size_t lo = std::min(to, here), hi = std::max(to, here);
        float worst = 0.0f;
        for (size_t j = lo + 1; j < hi; ++j) worst = std::min(worst, score[j] - score[here]);
        s += worst * CROSSING_SHARE;
        // Stay put unless another line is clearly better; prefer short moves.
        const bool current = i < kLanes ? (!wasFighting && LANES[i] == currentLane) : wasFighting;
        s -= 0.15f * std::fabs(line[i] - x) + (current ? 0.0f : 1.5f);
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    return {line[best], best == kLanes};
}

void RaceAutopilot::LiftFinger() {
    if (!mDown) return;
    mScript->Release();
    mDown = false;
}

void RaceAutopilot::PutFingerDown() {
    const Vec2i screen = Input::screenSize();
    // Down near the middle so a drag has room either way.
    mFinger = {screen.x * 0.5f, screen.y * 0.35f};
    mScript->Press(mFinger);
    mDown = true;
}

void RaceAutopilot::Update() {
    if (!racer)
        if (RunManager* rm = RunManager::get()) racer = rm->UserPlayer;
    Runner_Player* r = racer.get();
    if (!r || !mScript) return;
    // Only queue a frame when the previous one has been played.
    if (mScript->played() < mScript->length()) return;
    if (mWait > 0) {
        --mWait;
        mScript->Hold(1);
        return;
    }
    const Vec2i screen = Input::screenSize();
    const Vec2 middle{screen.x * 0.5f, screen.y * 0.35f};
    switch (r->state) {
        case Runner_Player::RunnerState::IDLE:
            LiftFinger();
            if (!startTap) {
                mScript->Hold(1);
                break;
            }
            mScript->Tap(middle);
            mWait = 10;  // let the start take before tapping again
            mEndedAt = -1.0f;
            mTarget.reset();
            mFighting = false;
            break;
        case Runner_Player::RunnerState::RACING:
            switch (mTreasure.Decide(*r, mDown)) {
                case AutopilotTreasure::Finger::Steer: Steer(*r); break;
                case AutopilotTreasure::Finger::Hold: mScript->Hold(1); break;
                case AutopilotTreasure::Finger::Lift: LiftFinger(); break;
                case AutopilotTreasure::Finger::Press: PutFingerDown(); break;
            }
            break;
        case Runner_Player::RunnerState::STOP:
        case Runner_Player::RunnerState::DEAD:
            LiftFinger();
            if (mEndedAt < 0.0f) mEndedAt = Time::realtimeSinceStartup();
            if (restartTap && Time::realtimeSinceStartup() - mEndedAt > restartDelay) {
                mScript->Tap(middle);
                mEndedAt = -1.0f;
                mWait = 10;
            }
            break;
    }
}

void RaceAutopilot::Steer(Runner_Player& r) {
    const Vec3 p = r.transform()->position();
    FightGoal goal;
    if (fight)
        if (RunManager* rm = RunManager::get()) goal = AutopilotFight::Plan(r, rm->AIPlayers, mTarget.get());
    mTarget = goal.target;
    const LaneChoice choice = ChooseLine(p.x, p.z, mLane, &goal, mFighting);
    mLane = choice.x;
    mFighting = choice.fight;
    // Only a fight asks to fall back; everywhere else the finger stays down for speed.
    const bool fallBack = mFighting && goal.pace < 0.0f;

    const Vec2i screen = Input::screenSize();
    const float width = float(std::max(1, screen.x));
    // A slow finger keeps the steering gain at its lowest, so pixels map to units exactly.
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    const float maxStep = 1800.0f * dt / std::max(RunManager::sensitivityValue, 0.05f);
    const float wanted = (mLane - r.mTargetRoadPosX) * width / r.rateMin;
    if (std::fabs(wanted) < 0.5f) {
        // On the line: the finger only sets the pace now.
        if (fallBack)
            LiftFinger();
        else if (!mDown)
            PutFingerDown();
        else
            mScript->Hold(1);
        return;
    }
    if (!mDown) {
        PutFingerDown();
        return;
    }
    const float step = Clamp(wanted, -maxStep, maxStep);
    if (mFinger.x + step < 0.0f || mFinger.x + step > width) {
        // Out of room on the glass: lift and put the finger down on the other side.
        LiftFinger();
        mFinger = {step > 0.0f ? width * 0.2f : width * 0.8f, mFinger.y};
        mScript->Press(mFinger);
        mDown = true;
        return;
    }
    mFinger.x += step;
    mScript->Drag(mFinger, 1);
}

}  // namespace kr
