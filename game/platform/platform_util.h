#pragma once
// PlatformUtil: the one way game code reaches the device's services.
//
//   PlatformUtil::Instance()->Sys_Vibrate(100);
#include "game/platform/platform_interface.h"

namespace kr {

class PlatformUtil {
public:
    // Made on first use and kept for the whole process.
    static PlatformInterface* Instance();
};

}  // namespace kr
