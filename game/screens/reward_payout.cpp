/*
 * Runs a caller's store writes inside one Prefs transaction, and messages the title bar when a
 * message controller exists.
 */
#include "game/screens/reward_payout.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/mvc_msg_controller.h"

namespace KVL7 {

using namespace kr;

bool CommitTogether(const char* what, const std::function<void()>& changes) {
    Prefs::Transaction transaction(Prefs::Current());
    // Runs before this function returns, so the callback may capture locals by reference.
    changes();
    if (transaction.Commit()) return true;
    Log::Error("{}: the store did not keep the payment and its reward; nothing was paid", what);
    return false;
}

void RefreshTitleBar() {
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
}

}  // namespace KVL7
