/*
 * Holds the game's one audio backend in a function-local static and forwards to it. The state
 * starts on the null backend, and each replacement puts a real object in its place, so backend()
 * can dereference without a check. Init chooses the output and registers AudioSystem, whose
 * OnFrameEnd passes the unscaled frame time to the backend.
 */
#include "engine/audio/audio.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/system_order.h"
#include "engine/core/time.h"

namespace kr {
namespace {

class AudioSystem final : public EngineSystem {
public:
    int order() const override { return SystemOrder::kAudio; }
    void OnFrameEnd() override { Audio::Update(Time::unscaledDeltaTime()); }
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool device = false;
    AudioSystem system;
};

AudioState& S() {
    static AudioState s;
    return s;
}

}  // namespace

void Audio::Init(AudioOutput output) {
    // Drops any earlier backend first, so a second Init starts afresh. Headless mode, or a device
    // that fails to open, simply keeps the null backend this leaves behind.
    Shutdown();
    if (output == AudioOutput::Device) {
        std::string error;
        if (auto sdl = SdlMixerBackend::Open(&error)) {
            Log::Info("audio: {} Hz, {} channels", sdl->deviceFrequency(), sdl->deviceChannels());
            S().backend = std::move(sdl);
            S().device = true;
        } else {
            Log::Warn("audio: {}; playing without sound", error);
        }
    }
    EnsureFrameHook();
}

void Audio::EnsureFrameHook() { Engine::AddSystem(&S().system); }

void Audio::Shutdown() {
    AudioState& s = S();
    s.backend->StopAll();
    s.backend->StopMusic();
    s.backend = std::make_unique<NullAudioBackend>();
    s.device = false;
}

AudioBackend& Audio::backend() { return *S().backend; }

bool Audio::hasDevice() { return S().device; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend, bool device) {
    // A null argument selects the null backend, which keeps the pointer valid.
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    S().device = device;
}

void Audio::Update(float unscaledDeltaSeconds) { S().backend->Update(unscaledDeltaSeconds); }

EngineSystem& Audio::system() { return S().system; }

}  // namespace kr
