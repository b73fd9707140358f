#include "app/bench_render.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/quick_race.h"
#include "app/window_session.h"
#include "engine/core/engine.h"
#include "engine/core/system_order.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/render/renderer.h"

namespace kr::app {
namespace {

// Notes the clock when the frame loop reaches its place among the drawing systems: one just
// before the renderer and one just after it split the engine frame into game and drawing.
// The thread's own CPU time tells working from waiting for the rasteriser's threads.
class ClockMark final : public EngineSystem {
public:
    ClockMark(int order, Uint64& at, double& cpuAt) : mOrder(order), mAt(at), mCpuAt(cpuAt) {}
    int order() const override { return mOrder; }
    void OnRender() override {
        mAt = SDL_GetPerformanceCounter();
        mCpuAt = ThreadCpuMs();
    }
    static double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
    static double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }
    static double CpuMs(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    }

private:
    int mOrder;
    Uint64& mAt;
    double& mCpuAt;
};

}  // namespace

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
    Uint64 frameTicks = 0, swapTicks = 0, drawTicks = 0, drawStart = 0, drawEnd = 0;
    double drawCpuStart = 0, drawCpuEnd = 0, drawCpuMs = 0, frameCpuMs = 0;
    ClockMark before(SystemOrder::kRender - 1, drawStart, drawCpuStart);
    ClockMark after(SystemOrder::kRender + 1, drawEnd, drawCpuEnd);
    Engine::AddSystem(&before);
    Engine::AddSystem(&after);
    // Figures summed over the measured frames: a race's view changes from frame to frame.
    long long drawCalls = 0, meshes = 0, culled = 0, triangles = 0;
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        const double cpu0 = ClockMark::ThreadCpuMs();
        RunFrame(dt);
        const Uint64 t1 = SDL_GetPerformanceCounter();
        frameCpuMs += ClockMark::ThreadCpuMs() - cpu0;
        drawCpuMs += drawCpuEnd - drawCpuStart;
        session.window().Swap();
        frameTicks += t1 - t0;
        drawTicks += drawEnd - drawStart;
        swapTicks += SDL_GetPerformanceCounter() - t1;
        const RenderStats& s = Renderer::lastFrameStats();
        drawCalls += s.drawCalls;
        meshes += s.instances;
        culled += s.culled;
        triangles += s.triangles;
    };
    for (int i = 0; i < warmup; ++i) frame();
    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string what = race ? "quick race on level " + std::to_string(o.level) : "scene " + o.scene;
    std::printf("render bench: %s, %dx%d, %d frames a run on %s (LP_NUM_THREADS=%s)\n", what.c_str(),
                session.window().drawableWidth(), session.window().drawableHeight(), frames,
                session.window().description().c_str(), threads ? threads : "default");
    RenderBackend& backend = Renderer::backend();
    // The same stretch of play drawn with the anti-aliasing asked for, then without it.
    auto measure = [&] {
        glFinish();
        frameTicks = swapTicks = drawTicks = 0;
        drawCpuMs = frameCpuMs = 0;
        drawCalls = meshes = culled = triangles = 0;
        const Uint64 start = SDL_GetPerformanceCounter();
        const double processCpu0 = ClockMark::ProcessCpuMs(), mainCpu0 = ClockMark::ThreadCpuMs();
        for (int i = 0; i < frames; ++i) frame();
        glFinish();
        // Everything but the main thread: mostly the rasteriser's threads shading pixels, a
        // figure that holds still while other programs load the machine.
        const double otherCpuMs = (ClockMark::ProcessCpuMs() - processCpu0) - (ClockMark::ThreadCpuMs() - mainCpu0);
        const double seconds = (SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("  anti-aliasing %s: %.1f FPS, %.2f ms/frame\n", AntialiasName(backend.antialias()),
                    frames / seconds, 1000.0 * seconds / frames);
        const double tickMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()) / frames;
        std::printf("    engine frame %.2f ms (drawing %.2f ms of it), swap %.2f ms\n", frameTicks * tickMs,
                    drawTicks * tickMs, swapTicks * tickMs);
        std::printf("    main thread busy: engine frame %.2f ms, drawing %.2f ms; other threads busy %.2f ms\n",
                    frameCpuMs / frames, drawCpuMs / frames, otherCpuMs / frames);
        std::printf("    per frame on average: %lld draw calls, %lld meshes, %lld culled, %lld triangles\n",
                    drawCalls / frames, meshes / frames, culled / frames, triangles / frames);
    };
    measure();
    if (backend.antialias() != Antialias::Off) {
        backend.SetAntialias(Antialias::Off);
        measure();
    }
    if (race && QuickRaceFinished()) std::printf("  (the race ended during the run: raise the level or lower --frames)\n");
    return 0;
}

}  // namespace kr::app
