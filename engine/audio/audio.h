#pragma once
// Audio: the game-wide audio output.
//
//   Audio::Init(AudioOutput::Device);    // after Engine::Init; window mode
//   Audio::Init(AudioOutput::Headless);  // tests, bots, --headless: no device is touched
//
// Device mode opens SDL_mixer on the default output. When there is no driver or device the
// game carries on silently on the null backend after one warning line. Either way the
// backend forgets finished sounds at the end of every engine frame (an EngineSystem that
// Init and every Play register), using the frame's unscaled time, so the null backend's idea of what is
// playing follows the frames run, exactly and repeatably.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace kr {

class EngineSystem;

enum class AudioOutput { Device, Headless };

class Audio {
public:
    static void Init(AudioOutput output);
    // Stops everything and goes back to the null backend; the device is closed.
    static void Shutdown();

    // Always usable: the null backend until Init picks another.
    static AudioBackend& backend();
    static bool hasDevice();

    // Puts a backend of the caller's making in place (tests); device says it stands for an
    // open output, so that what is made only to be heard (the music) is made for it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend, bool device = false);

    // Called by the frame loop hook; tests without an engine may call it themselves.
    static void Update(float unscaledDeltaSeconds);
    static EngineSystem& system();
    // Registers the frame hook with the engine if it is not there (an engine restart drops
    // its systems); every Play calls it, so sounds always end on time.
    static void EnsureFrameHook();
};

}  // namespace kr
