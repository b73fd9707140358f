#pragma once
// RacerTouch: the user's touch steering and the lean of every racer. The first finger's
// drag moves the steering target across the road, faster swipes further; holding the finger
// down is what the speed model reads as "speed up". The lean follows the finger's speed, and
// an AI racer's steering value, the same way.
namespace kr {

class Runner_Player;

class RacerTouch {
public:
    // Hold timer: 0 at touch start and end, grows while a finger is down, falls below 0 while
    // none is.
    float mTouchPressTime = 0.0f;
    // Seconds the finger has kept moving the same way; 0 after a reversal, a touch end or
    // with no touch.
    float mTouchDirectionChangeTime = 0.0f;
    float mTouchSpeedCurrent = 0.0f;   // the finger speed, smoothed for the lean
    float mTouchMoveDirection = 0.0f;  // the last horizontal finger movement, pixels

    // The touch step of one frame; outside a race the target stays where the racer is.
    void Update(Runner_Player& racer);
    void UpdateCarSteer(Runner_Player& racer);
    // The steering gain for a finger speed: rateMin for slow swipes up to rateMax for fast ones.
    static float Gain(float touchSpeed, float rateMin, float rateMax);
};

}  // namespace kr
