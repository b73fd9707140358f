#pragma once
// RaceAutopilot: rides the user's racer with scripted touches, the way a player would: a tap
// to start, then one finger held down (to speed up) and dragged to steer around trucks and
// barriers, towards diamonds and pads. Each frame it looks ahead, picks a lane and queues
// the next frame of its ScriptedInput.
//
//   auto* pilot = obj->AddComponent<RaceAutopilot>();   // finds the user's racer itself
//   pilot->restartTap = true;                            // tap again after a race ends
#include <memory>
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/scripted_input.h"
#include "game/race/runner_player.h"

namespace kr {

class RaceAutopilot final : public Component {
    KR_COMPONENT(RaceAutopilot)
public:
    // Lanes the pilot chooses between, and how far ahead it looks.
    static constexpr float LANES[] = {-4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 4.5f};
    static constexpr float LOOK_AHEAD = 70.0f;
    static constexpr float CAR_LOOK_AHEAD = 170.0f;
    static constexpr float LANE_HALF_WIDTH = 1.1f;

    RaceAutopilot() = default;
    RaceAutopilot(const RaceAutopilot& o) : Component(o), restartTap(o.restartTap), restartDelay(o.restartDelay) {}

    Handle<Runner_Player> racer;
    // Tap again restartDelay seconds (real time) after the race ended.
    bool restartTap = false;
    float restartDelay = 3.0f;

    // The lane it steers to now.
    float targetLane() const { return mLane; }
    // Scores every lane against what lies ahead of a racer at (x, z); the best is returned.
    static float ChooseLane(float x, float z, float currentLane);

    const std::shared_ptr<ScriptedInput>& script() const { return mScript; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Steer(Runner_Player& r);
    void LiftFinger();
    std::shared_ptr<ScriptedInput> mScript;
    bool mDown = false;
    Vec2 mFinger{0, 0};
    float mLane = 0.0f;
    float mEndedAt = -1.0f;
    int mWait = 0;
};

}  // namespace kr
