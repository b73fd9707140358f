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
    if (!host->mSetUp) {
        host->mSetUp = true;
        host->dispatcher.Setup(&rm->AIPlayers, rm->UserPlayer.get());
    }
    return host;
}

void AIDispatchHost::Update() {
    if (mSetUp) dispatcher.Update();
}

}  // namespace kr
