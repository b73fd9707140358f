/*
 * Measures the cost of autopiloted races without a window or real audio: single frames, whole
 * races, scene loads and peak memory. One HeadlessRace is used for all of them, and the running
 * seed is raised before every further race, so each starts from a new one. A first race that does
 * not start sets the exit code to 2, which skips the measuring and printing but not the shutdown.
 */
#include "app/bench_race.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/renderer.h"
#include "game/race/headless_race.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"

namespace kr::app {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy, so sorting leaves the caller's list alone. Five runs give v[2], the true middle;
// ten loads give v[5], the upper of the two middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int RunRaceBench(const AppOptions& options) {
    const int level = options.level >= 0 ? options.level : 10;
    uint32_t seed = options.seed ? *options.seed : 1;
    Log::SetConsoleLevel(LogLevel::Error);
    Engine::Init({.realClock = false});
    Audio::Init(AudioOutput::Headless);
    Renderer::SetSkipViewsWithoutGpu(true);
    // Swallows the quick race's own text, which would otherwise mix with the figures.
    QuickRace::SetPrinter([](const std::string&) {});
    int code = 0;
    {
        // The races never touch the player's wallet and progress.
        TempDataDir scratch;
        HeadlessRace race(level);
        // Frames: the race restarts (untimed) whenever one ends.
        std::vector<double> frameMs;
        constexpr int kRuns = 5, kFrames = 3000;
        if (!race.Load(seed)) {
            std::fprintf(stderr, "race bench: the race on level %d did not start\n", level);
            code = 2;
        }
        for (int run = 0; run < kRuns && code == 0; ++run) {
            Clock::duration spent{};
            for (int i = 0; i < kFrames; ++i) {
                const auto t0 = Clock::now();
                HeadlessRace::Frame();
                spent += Clock::now() - t0;
                // Checked after the time is added up, so a restart costs the figure nothing.
                if (race.Ended()) race.Load(++seed);
            }
            // Mean over one run: 1,500 ms spent on 3,000 frames is 0.5 ms a frame. The median is
            // then taken over these means, not over single frames.
            frameMs.push_back(Ms(spent) / kFrames);
        }
        // Whole races, start to result.
        std::vector<double> raceMs;
        std::vector<int> raceFrames;
        for (int i = 0; i < 3 && code == 0; ++i) {
            // A seed that fails to start is passed over, so fewer than three races may be counted.
            if (!race.Load(++seed)) continue;
            int frames = 0;
            const auto t0 = Clock::now();
            // The cap of 7,200 frames keeps a race that does not end from hanging the bench; such
            // a race still counts, at the time it took.
            for (; frames < 60 * 120 && !race.Ended(); ++frames) HeadlessRace::Frame();
            raceMs.push_back(Ms(Clock::now() - t0));
            raceFrames.push_back(frames);
        }
        // Loads: the first one makes the shared sounds and templates.
        std::vector<double> loadMs;
        if (code == 0) race.LoadScene();
        for (int i = 0; i < 10 && code == 0; ++i) {
            const auto t0 = Clock::now();
            race.LoadScene();
            loadMs.push_back(Ms(Clock::now() - t0));
        }
        if (code == 0) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            const bool boss = RunManager::ProgressionLevel(level).type == LevelData::LEVELTYPE::BOSS;
            std::printf("race bench: level %d, %s, autopilot\n", level,
                        boss ? "user and the boss helicopter" : "user + 8 AI riders");
            std::printf("  frame %.3f ms (median of %d runs of %d frames; runs %.3f to %.3f ms)\n", Median(frameMs),
                        kRuns, kFrames, *std::min_element(frameMs.begin(), frameMs.end()),
                        *std::max_element(frameMs.begin(), frameMs.end()));
            std::printf("  whole race %.0f ms (median of %zu races, %d frames in the last)\n", Median(raceMs),
                        raceMs.size(), raceFrames.empty() ? 0 : raceFrames.back());
            std::printf("  load \"SceneTest\" %.1f ms (median of %zu)\n", Median(loadMs), loadMs.size());
            // Linux gives ru_maxrss in KiB, so 204,800 prints as 200 MB. It is the peak of the
            // whole process up to here, not of one race.
            std::printf("  peak memory %.0f MB\n", double(usage.ru_maxrss) / 1024.0);
        }
    }
    // Runs after the block has closed, so the race and its scratch store are gone before the
    // engine is shut down.
    Input::Reset();
    Engine::Shutdown();
    Audio::Shutdown();
    return code;
}

}  // namespace kr::app
