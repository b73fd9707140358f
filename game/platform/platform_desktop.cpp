/*
 * Passes the game's vibration request, in milliseconds, straight to the engine's backend.
 */
#include "game/platform/platform_desktop.h"

#include "engine/platform/vibration.h"

namespace kr {

void PlatformDesktop::Sys_Vibrate(int ms) { Vibration::Vibrate(ms); }

}  // namespace kr
