#pragma once
// AIDispatchHost: runs the race's AI dispatcher. It sits on the race controller's object
// and is added there by the first AI racer to start (the race module sits below the AI
// module and cannot hold the dispatcher itself); it groups the field on its first frame,
// while the riders are still in their start-up phase.
#include "engine/core/component.h"
#include "game/ai/ai_dispatch_manager.h"

namespace kr {

class AIDispatchHost final : public Component {
    KR_COMPONENT(AIDispatchHost)
public:
    AIDispatchHost() = default;
    // A copy starts with a fresh dispatcher, set up on its first frame.
    AIDispatchHost(const AIDispatchHost& other) : Component(other) {}

    // The host of the running race, added on first use; null without a race controller or
    // on a level without AI riders.
    static AIDispatchHost* Ensure();

    AIDispatchManager dispatcher;

    void Update() override;

private:
    bool mSetUp = false;
};

}  // namespace kr
