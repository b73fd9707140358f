/*
 * Looks for memory that scene reloads fail to give back. It loads the same race scene over and
 * over, runs one frame after each load, and compares resident memory, live objects and renderer
 * list slots at the start, once the caches are warm, and at the end. The session pointer decides
 * the mode throughout: null means headless, where this function starts and stops the engine and
 * audio itself.
 */
#include "app/bench_reload.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/window_session.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/race/headless_race.h"

namespace kr::app {
namespace {

// Reloads after which the caches are warm: growth from there on is a leak.
constexpr int kWarmReloads = 200;

// Resident set size in MiB, from the kernel's page counts.
double ResidentMiB() {
    // The first two fields of statm are total and resident size in pages: 25,600 resident pages of
    // 4,096 bytes make 100 MiB. A failed read gives 0.
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0.0;
    return double(residentPages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample {
    double mib = 0.0;
    size_t objects = 0;
    size_t rendererSlots = 0;
};

// The values are matched to Sample's fields by position, so both must keep the same order.
Sample Measure() {
    return {ResidentMiB(), World::Get().objectCount(), MeshRenderer::rendererListSlots()};
}

void PrintSample(const char* when, const Sample& s) {
    std::printf("  %-16s %8.1f MiB resident, %zu live objects, %zu renderer list slots\n", when, s.mib, s.objects,
                s.rendererSlots);
}

}  // namespace

int RunReloadBench(const AppOptions& options) {
    const int level = options.level >= 0 ? options.level : 10;
    const int reloads = options.reloads;
    Log::SetConsoleLevel(LogLevel::Error);
    std::unique_ptr<WindowSession> session;
    if (options.headless) {
        Engine::Init({.realClock = false});
        Audio::Init(AudioOutput::Headless);
        Renderer::SetSkipViewsWithoutGpu(true);
    } else {
        session = std::make_unique<WindowSession>();
        if (int code = session->Open(options, /*vsync=*/false); code != 0) return code;
    }
    {
        // The loads never touch the player's wallet and progress.
        TempDataDir scratch;
        HeadlessRace race(level);
        // One frame after each load: in a window it draws the scene just loaded.
        auto frame = [&] {
            if (session) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
            }
            HeadlessRace::Frame();
            if (session) session->window().Swap();
        };
        // One load before the first sample, so that the start figure already holds a loaded scene
        // and like is compared with like.
        race.LoadScene();
        frame();
        const Sample start = Measure();
        // Stands in until the warm-up is reached; with fewer reloads it stays equal to the start
        // and is not printed.
        Sample warm = start;
        for (int i = 1; i <= reloads; ++i) {
            race.LoadScene();
            frame();
            if (i == kWarmReloads) warm = Measure();
        }
        const Sample end = Measure();
        std::printf("reload bench: \"SceneTest\" on level %d, %s, %d reloads\n", level,
                    session ? "window" : "headless", reloads);
        PrintSample("at start", start);
        if (reloads >= kWarmReloads) PrintSample("after 200", warm);
        PrintSample("at the end", end);
        // Strictly more than the warm-up, as exactly 200 reloads would divide by zero. With 2,000
        // reloads and 9 MiB of growth, the 1,800 after the warm-up give 512 KiB per 100.
        if (reloads > kWarmReloads)
            std::printf("  growth after the first 200: %+.2f MiB (%+.1f KiB per 100 reloads)\n", end.mib - warm.mib,
                        (end.mib - warm.mib) * 1024.0 * 100.0 / double(reloads - kWarmReloads));
    }
    // Undoes only what the headless branch above set up, once the race and scratch store are gone.
    if (!session) {
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
    }
    return 0;
}

}  // namespace kr::app
