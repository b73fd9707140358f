#pragma once
// AIDispatchHost: runs the race's AI dispatcher. It sits on the race controller's object
// and is added there by the first AI racer to start, once every racer is set up: the race
// module sits below the AI module and cannot hold the dispatcher itself.
#include "engine/core/component.h"
#include "game/ai/ai_dispatch_manager.h"

namespace kr {

class AIDispatchHost final : public Component {
    KR_COMPONENT(AIDispatchHost)
public:
    AIDispatchHost() = default;
    // A copy starts with a fresh dispatcher; Ensure sets it up.
    AIDispatchHost(const AIDispatchHost& other) : Component(other) {}

    // The host of the running race, added and set up on first use; null without a race
    // controller or on a level without AI riders.
    static AIDispatchHost* Ensure();

    AIDispatchManager dispatcher;

    void Update() override;

private:
    bool mSetUp = false;
};

}  // namespace kr
