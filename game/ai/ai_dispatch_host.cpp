#include "game/ai/ai_dispatch_host.h"

#include "engine/core/game_object.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(AIDispatchHost);

AIDispatchHost* AIDispatchHost::Ensure() {
    RunManager* rm = RunManager::get();
    if (!rm || !RunManager::IsNormalLevel()) return nullptr;
    AIDispatchHost* host = rm->GetComponent<AIDispatchHost>();
    if (!host) host = rm->gameObject()->AddComponent<AIDispatchHost>();
    return host;
}

void AIDispatchHost::Update() {
    // Set up on the first frame, not when added: the race controller may be walking its AI
    // array at that moment, and the set-up sorts it. The riders are still starting up.
    if (!mSetUp) {
        RunManager* rm = RunManager::get();
        if (!rm) return;
        mSetUp = true;
        dispatcher.Setup(&rm->AIPlayers, rm->UserPlayer.get());
    }
    dispatcher.Update();
}

}  // namespace kr
