// Window mode: the SDL window, the GLES3 renderer and the real-time frame loop.
// Frame order: SDL events -> RunFrame (input, then Engine::Frame: components, physics,
// late update, the renderer draws) -> optional screenshot -> swap -> sleep to the target
// frame rate.
#include "app/window_mode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/quick_race.h"  // quick race
#include "app/screen_driving.h"
#include "app/start_clock.h"
#include "app/window_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace kr::app {
namespace {

// Handles one SDL event; false when it asks the game to quit.
bool Dispatch(const SDL_Event& e, WindowSession& session, bool& minimised) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) minimised = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED)
                minimised = false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                session.SyncScreenSize();
            break;
        default: break;
    }
    Input::HandleSdlEvent(e);
    return true;
}

}  // namespace

int RunWindowMode(const AppOptions& options) {
    WindowSession session;
    if (int code = session.Open(options, /*vsync=*/true); code != 0) return code;
    ScreenDriving driving(options);
    if (!driving.ok()) return 2;
    // Quick race: --level N replaces the first scene with the race on that level.
    if (!driving.BeginCareer() && options.level >= 0 && !StartQuickRace(options)) return 2;

    const bool screenshot = !options.screenshotPath.empty();
    const bool fixedStep = screenshot && options.seed.has_value();
    // The first scene loads at the end of frame 1, so a screenshot needs a second frame at
    // least to show it.
    const int frameLimit = screenshot ? std::max(options.frames, 2) : options.frames;
    bool minimised = false;
    bool running = true;
    int frames = 0;
    StartClock startClock(options);
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());

    while (running && !Engine::quitRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (running && SDL_PollEvent(&e)) running = Dispatch(e, session, minimised);
        // While minimised nothing is drawn: sleep until the window comes back.
        while (running && minimised && !screenshot) {
            if (SDL_WaitEvent(&e)) running = Dispatch(e, session, minimised);
            last = SDL_GetPerformanceCounter();
        }
        if (!running) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // A seeded picture steps like the headless run with that seed, so frame N is the
        // same moment of the same race whatever the machine draws per second.
        const float dt = fixedStep ? 1.0f / 60.0f : static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        RunFrame(dt);
        ++frames;

        if (screenshot && frames >= frameLimit) {
            Image image;
            if (!Renderer::ReadScreen(image) || !WritePng(options.screenshotPath, image)) {
                std::fprintf(stderr, "kickrider: could not write the screenshot %s\n", options.screenshotPath.c_str());
                return 1;
            }
            Log::Info("screenshot {}x{} written to {}", image.width, image.height, options.screenshotPath);
            break;
        }
        session.window().Swap();
        if (startClock.AfterFrame("window")) break;
        if (frameLimit > 0 && frames >= frameLimit) break;

        // Sleep off what is left of the frame's share of a second; the swap may already
        // have waited for vsync, in which case there is nothing left.
        const int fps = Time::targetFrameRate();
        if (fps > 0) {
            const double spent = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            const double budget = 1.0 / fps;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    Log::Info("window closed after {} frames", frames);
    return startClock.failed() ? 1 : driving.exitCode();
}

}  // namespace kr::app
