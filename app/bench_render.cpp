#include "app/bench_render.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/quick_race.h"
#include "app/window_session.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace kr::app {

int RunRenderBench(const AppOptions& options) {
    AppOptions o = options;
    // With --level the autopilot rides a quick race and the frames measured are mid-race;
    // otherwise the demo scene (or --scene) is drawn.
    const bool race = o.level >= 0;
    if (race) o.autoplay = true;
    else if (o.scene.empty()) o.scene = "Demo";
    WindowSession session;
    if (int code = session.Open(o, /*vsync=*/false); code != 0) return code;
    if (race && !StartQuickRace(o)) return 2;

    // A race needs its scene loaded, the start tapped and the field spread out first.
    const int warmup = race ? 240 : 30;
    const int frames = o.frames > 0 ? o.frames : 600;
    // Fixed game time per frame so every run animates the same way.
    const float dt = 1.0f / 60.0f;
    // Where the time goes: the engine's frame (game code, then the renderer issuing its
    // draws) and the swap (where a software rasteriser finishes the pixels and presents).
    Uint64 frameTicks = 0, swapTicks = 0;
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        Input::BeginFrame();
        Engine::Frame(dt);
        Input::EndFrame();
        const Uint64 t1 = SDL_GetPerformanceCounter();
        session.window().Swap();
        frameTicks += t1 - t0;
        swapTicks += SDL_GetPerformanceCounter() - t1;
    };
    for (int i = 0; i < warmup; ++i) frame();
    glFinish();
    frameTicks = swapTicks = 0;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    const double seconds = (SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    const RenderStats& s = Renderer::lastFrameStats();
    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string what = race ? "quick race on level " + std::to_string(o.level) : "scene " + o.scene;
    std::printf("render bench: %s, %dx%d, %d frames in %.3f s on %s\n", what.c_str(),
                session.window().drawableWidth(), session.window().drawableHeight(), frames, seconds,
                session.window().description().c_str());
    std::printf("  %.1f FPS, %.2f ms/frame (LP_NUM_THREADS=%s)\n", frames / seconds, 1000.0 * seconds / frames,
                threads ? threads : "default");
    const double tickMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()) / frames;
    std::printf("  engine frame %.2f ms, swap %.2f ms\n", frameTicks * tickMs, swapTicks * tickMs);
    std::printf("  per frame: %d draw calls, %d meshes, %d culled, %d triangles\n", s.drawCalls, s.instances, s.culled,
                s.triangles);
    if (race && QuickRaceFinished()) std::printf("  (the race ended during the run: raise the level or lower --frames)\n");
    return 0;
}

}  // namespace kr::app
