#include "app/headless_mode.h"

#include "app/quick_race.h"  // quick race
#include "app/screen_driving.h"
#include "app/start_clock.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/run_frame.h"
#include "engine/render/renderer.h"

namespace kr::app {

int RunHeadlessMode(const AppOptions& options) {
    // A fixed frame time keeps a run with the same seed and input the same run.
    const float frameTime = 1.0f / 60.0f;
    Engine::Init({.realClock = false});
    Audio::Init(AudioOutput::Headless);
    // Nobody sees the 3D views: skip culling them; the UI overlay still lays out.
    Renderer::SetSkipViewsWithoutGpu(true);
    ScreenDriving driving(options);
    if (!driving.ok()) {
        Engine::Shutdown();
        return 2;
    }
    // A career loads the race scene itself; a quick race (--level N) races that level and
    // ends the run when the race ends; otherwise the first scene opens.
    if (options.career > 0) {
        driving.BeginCareer();
    } else if (options.level >= 0) {
        if (!StartQuickRace(options)) {
            Engine::Shutdown();
            return 2;
        }
    } else if (!options.scene.empty()) {
        if (!SceneManager::HasScene(options.scene)) {
            Log::Error("no scene named \"{}\"", options.scene);
            Engine::Shutdown();
            return 2;
        }
        SceneManager::LoadScene(options.scene);
    } else if (SceneManager::sceneCountInBuildSettings() > 0) {
        SceneManager::LoadScene(0);
    }
    int frames = 0;
    StartClock startClock(options);
    while (!Engine::quitRequested() && (options.frames <= 0 || frames < options.frames)) {
        RunFrame(frameTime);
        ++frames;
        if (startClock.AfterFrame("headless")) break;
    }
    Log::Info("headless run ended after {} frames ({:.2f} s of game time)", frames, Time::time());
    Audio::Shutdown();
    Engine::Shutdown();
    return startClock.failed() ? 1 : driving.exitCode();
}

}  // namespace kr::app
