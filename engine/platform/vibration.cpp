/*
 * Sends each vibration request to one process-wide backend, owned by a function-local static and
 * picked when first needed: a rumble-capable SDL device if one opens, otherwise the log.
 * SetBackend swaps what the static owns, and an empty slot makes the next Backend call choose
 * again.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace kr {
namespace {

// Owns the open device and one reference on SDL's haptic subsystem, both taken over from
// CreateSdlHapticVibration.
class SdlHapticVibration final : public VibrationBackend {
public:
    explicit SdlHapticVibration(SDL_Haptic* haptic) : haptic_(haptic) {}
    ~SdlHapticVibration() override {
        // The device closes first, while the haptic subsystem that serves it is still up.
        SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Vibrate(int milliseconds) override {
        if (SDL_HapticRumblePlay(haptic_, 0.75f, Uint32(milliseconds)) != 0)
            Log::Error("vibrate {} ms: haptic device failed: {}", milliseconds, SDL_GetError());
    }
    std::string name() const override { return "sdl-haptic"; }

private:
    SDL_Haptic* haptic_;
};

std::unique_ptr<VibrationBackend>& Installed() {
    static std::unique_ptr<VibrationBackend> backend;
    return backend;
}

}  // namespace

std::unique_ptr<VibrationBackend> CreateSdlHapticVibration() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    SDL_Haptic* haptic = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        Log::Info("vibration: using haptic device \"{}\"", SDL_HapticName(0) ? SDL_HapticName(0) : "?");
        return std::make_unique<SdlHapticVibration>(haptic);
    }
    // A failure after the init gives back what was taken, so SDL's count for the subsystem stays
    // balanced.
    if (haptic) SDL_HapticClose(haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

void LogVibration::Vibrate(int milliseconds) { Log::Info("vibrate {} ms (no haptic device)", milliseconds); }

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    Backend().Vibrate(milliseconds);
}

VibrationBackend& Vibration::Backend() {
    std::unique_ptr<VibrationBackend>& backend = Installed();
    if (!backend) backend = CreateSdlHapticVibration();
    if (!backend) backend = std::make_unique<LogVibration>();
    return *backend;
}

// References got earlier from Backend stay valid only while the caller keeps the returned pointer.
std::unique_ptr<VibrationBackend> Vibration::SetBackend(std::unique_ptr<VibrationBackend> backend) {
    std::unique_ptr<VibrationBackend> previous = std::move(Installed());
    Installed() = std::move(backend);
    return previous;
}

}  // namespace kr
