#pragma once
// DiamondFireItem: one of the diamonds a struck treasure box lets out. It bursts out of the
// box's aim mark, hangs a moment, then joins the user's racer and flies into it, where it
// flashes and chimes and is gone. Real time throughout, like the box. The diamonds are the
// box's show; the box's reward is counted by the racer.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"

namespace kr {

class Runner_Player;

class DiamondFireItem final : public Component {
    KR_COMPONENT(DiamondFireItem)
public:
    static constexpr float FOLLOW_TIME = 2.0f;
    static constexpr float FOLLOW_SPEED = 20.0f;
    // Burst growth per second, and the diamond's size once out.
    static constexpr float BURST_RATE = 30.0f;
    static constexpr float SIZE = 0.3f;
    // Radius of the burst, of the spread round the racer, and how close counts as arrived.
    static constexpr float BURST_RADIUS = 2.0f;
    static constexpr float SPREAD_RADIUS = 0.2f;
    static constexpr float ARRIVED = 1.0f;

    DiamondFireItem() = default;
    DiamondFireItem(const DiamondFireItem& o);

    Handle<Transform> aim;         // the box's mark it bursts from
    Handle<Runner_Player> racer;   // the user's racer it flies to
    Vec3 targetPos{0.0f};
    float currentScale = 0.1f;
    Vec3 offset{0.0f};

    // Taken over by the racer (flying into it).
    bool following() const { return mFollowing; }

    void Start() override;
    void Update() override;

private:
    void Arrive(Runner_Player& r);
    bool mFollowing = false;
};

}  // namespace kr
