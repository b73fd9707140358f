#pragma once
// Device vibration. On the desktop a rumble-capable SDL haptic device is used when one is
// plugged in; without one each request is a log line, so the call is still visible.
// Tests install their own backend to see the requests.
#include <memory>
#include <string>

namespace kr {

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    virtual void Vibrate(int milliseconds) = 0;
    virtual std::string name() const = 0;
};

// Rumble on the first SDL haptic device; null when there is none or it cannot rumble.
std::unique_ptr<VibrationBackend> CreateSdlHapticVibration();

// Writes "vibrate <ms> ms (no haptic device)" to the log.
class LogVibration final : public VibrationBackend {
public:
    void Vibrate(int milliseconds) override;
    std::string name() const override { return "log"; }
};

class Vibration {
public:
    // Non-positive durations are ignored.
    static void Vibrate(int milliseconds);

    // The backend in use; made on first use (SDL haptics, else the log).
    static VibrationBackend& Backend();
    // Replaces the backend (null goes back to choosing one on next use); returns the old one.
    static std::unique_ptr<VibrationBackend> SetBackend(std::unique_ptr<VibrationBackend> backend);
};

}  // namespace kr
