#pragma once
// RaceAutopilot: rides the user's racer with scripted touches, the way a player would: a tap
// to start, then one finger held down (to speed up) and dragged to steer around trucks and
// barriers, towards diamonds and pads, and after the AI racers: it rides to where its
// weapon reaches the nearest one (the racer strikes by itself), holding the finger to close
// up and lifting it to fall back. At a treasure box it taps at the sweeping mark. Trucks and barriers still come first. Each frame it looks
// ahead, picks where to ride and queues the next frame of its ScriptedInput; it never
// touches the racer's own fields.
//
//   auto* pilot = obj->AddComponent<RaceAutopilot>();   // finds the user's racer itself
//   pilot->restartTap = true;                            // tap again after a race ends
#include <memory>
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/scripted_input.h"
#include "game/race/race_autopilot_fight.h"
#include "game/race/race_autopilot_treasure.h"
#include "game/race/runner_player.h"

namespace kr {

class RaceAutopilot final : public Component {
    KR_COMPONENT(RaceAutopilot)
public:
    // Lines the pilot chooses between, half a unit apart so that the gaps between trucks
    // side by side (about 1.4 wide) have one through their middle; and how far it looks.
    static constexpr float LANES[] = {-5.0f, -4.5f, -4.0f, -3.5f, -3.0f, -2.5f, -2.0f, -1.5f, -1.0f, -0.5f, 0.0f,
                                      0.5f,  1.0f,  1.5f,  2.0f,  2.5f,  3.0f,  3.5f,  4.0f,  4.5f,  5.0f};
    static constexpr float LOOK_AHEAD = 70.0f;
    static constexpr float CAR_LOOK_AHEAD = 170.0f;
    // Wider than the road with its kerbs: what is looked for lies on it.
    static constexpr float ROAD_HALF_WIDTH = 20.0f;
    // Things within CORE_HALF_WIDTH of a line (the bike's half width and a little) are in its
    // way; those only within LANE_HALF_WIDTH count for a third, so roomy lines win when
    // there is a choice and a tight gap is still taken when there is none.
    static constexpr float CORE_HALF_WIDTH = 0.65f;
    static constexpr float PICKUP_HALF_WIDTH = 0.45f;  // inside the bike's half width
    static constexpr float LANE_HALF_WIDTH = 1.1f;
    static constexpr float NEAR_MISS_SHARE = 0.3f;
    // Closer ahead than this a thing is alongside: only a hit counts, not a near miss.
    static constexpr float ALONGSIDE = 6.0f;
    // The worst line crossed on the way counts this much against a move.
    static constexpr float CROSSING_SHARE = 1.5f;
    // A truck closer than this ahead is about to pass; from then on it is watched for its
    // return from where it was parked.
    static constexpr float RETURN_WATCH = 15.0f;
    // What riding to the fight goal is worth: about a row of diamonds, less than the
    // furthest barrier in its way, so obstacles always win.
    static constexpr float FIGHT_WORTH = 14.0f;

    RaceAutopilot() = default;
    RaceAutopilot(const RaceAutopilot& o)
        : Component(o), startTap(o.startTap), restartTap(o.restartTap), restartDelay(o.restartDelay), fight(o.fight) {}

    Handle<Runner_Player> racer;
    // Tap to start the race; off when the screens start it (the home page's start button).
    bool startTap = true;
    // Tap again restartDelay seconds (real time) after the race ended.
    bool restartTap = false;
    float restartDelay = 3.0f;
    // Go after the AI racers; off, it only rides the road.
    bool fight = true;

    // Where it steers to now: a lane, or the fight goal's x.
    float targetLane() const { return mLane; }
    // Riding to the fight goal (not dodging, not after a diamond).
    bool fighting() const { return mFighting; }
    // The opponent it goes for now; null when none.
    const Runner_Player* fightTarget() const { return mTarget.get(); }

    struct LaneChoice {
        float x = 0.0f;
        bool fight = false;  // the fight goal's x won
    };
    // Scores every lane, and the fight goal's x when there is one, against what lies ahead of
    // a racer at (x, z); the best is returned. wasFighting: the goal won last frame (it
    // moves with its target, so it is the current line rather than a change).
    static LaneChoice ChooseLine(float x, float z, float currentLane, const FightGoal* goal, bool wasFighting);
    static float ChooseLane(float x, float z, float currentLane) {
        return ChooseLine(x, z, currentLane, nullptr, false).x;
    }

    const std::shared_ptr<ScriptedInput>& script() const { return mScript; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Steer(Runner_Player& r);
    void LiftFinger();
    void PutFingerDown();
    std::shared_ptr<ScriptedInput> mScript;
    bool mDown = false;
    Vec2 mFinger{0, 0};
    float mLane = 0.0f;
    bool mFighting = false;
    Handle<Runner_Player> mTarget;
    AutopilotTreasure mTreasure;
    float mEndedAt = -1.0f;
    int mWait = 0;
};

}  // namespace kr
