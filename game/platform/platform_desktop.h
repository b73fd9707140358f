#pragma once
// The desktop (and headless) device services: vibration goes to the engine's backend,
// which rumbles a haptic device when one is present and writes a log line otherwise.
#include "game/platform/platform_interface.h"

namespace kr {

class PlatformDesktop final : public PlatformInterface {
public:
    void Sys_Vibrate(int ms) override;
};

}  // namespace kr
