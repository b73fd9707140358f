#pragma once
// The seam between the game and the device's own services. The game uses one of them:
// vibration.
namespace kr {

class PlatformInterface {
public:
    virtual ~PlatformInterface() = default;
    // Vibrates the device for ms milliseconds where it can; nothing waits for it.
    virtual void Sys_Vibrate(int ms) = 0;
};

}  // namespace kr
