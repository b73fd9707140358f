#pragma once
// RacerMotion: speed and movement. The user's speed model (a one-second run-up to cruising
// speed, a held finger for a little more), boosts that pull to 50 and fall back, jumps along
// an eased curve, the movement step with the side and rear limits against AI racers, and the
// lean, wheel spin and skid marks that show it. An AI racer keeps the boost and jump state
// here but moves by its own step.
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {

class Runner_Player;
class SkidMarks;

class RacerMotion {
public:
    float reduceSpeed = 0.0f;    // speed lost after running into an AI racer ahead; decays by 5/s
    float mBoostSpeed = 50.0f;   // the speed a boost pulls to
    float mBoostTime = 0.0f;     // boost seconds left
    float mFlyHeight = 0.0f, mFlyTime = 0.0f, mCurrentFlyTime = 0.0f;
    float mPitch = 0.0f;         // nose up in a jump (negative lifts the front)
    Handle<SkidMarks> skidmarks;
    int lastSkidmark = -1;       // -1: no open mark
    float skidmarkTime = 0.0f;

    void UpdateSpeed(Runner_Player& racer);
    void SetSpeedUp(Runner_Player& racer, float s, float t, bool start);
    void SetFly(Runner_Player& racer, float h, float t);
    void StopAllEffects(Runner_Player& racer);
    void ApplySpeed(Runner_Player& racer);
    // x, z and s are updated in place, as the movement step asks.
    void MoveLimit(Runner_Player& racer, bool left, const Vec3& pos, float& x, float& z, float& s);
    void UpdateGraphics(Runner_Player& racer);
    void AddSkidMark(const Vec3& hitpoint);

private:
    // The jump curve at the current time into the jump: height and pitch.
    void FlyStep(Runner_Player& racer, float& y, bool& landed);
};

}  // namespace kr
