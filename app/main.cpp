// kickrider: the game's one binary. Window mode by default; --headless for tests, balance
// runs and benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>

#include "app/app_options.h"
#include "app/balance_mode.h"
#include "app/bench_garage.h"
#include "app/bench_race.h"
#include "app/bench_reload.h"
#include "app/bench_render.h"
#include "app/cli_checks.h"
#include "app/headless_mode.h"
#include "app/window_mode.h"
#include "engine/core/content_directory.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/random_source.h"
#include "game/platform/udk.h"

// Sets the process up in a fixed order: parse the options, set the console level, install the
// seeded draws and the set clock, start the platform services, check the content, then hand over
// to one mode and return its exit code. A mistake on the command line gives 2; services or content
// that fail give 1. Locals are destroyed in reverse order, so the services stop while the clock
// and the draws are still installed.
int main(int argc, char** argv) {
    kr::app::AppOptions o;
    CLI::App cli{"Kickrider: a motorbike race with combat.", "kickrider"};
    cli.add_flag("--headless", o.headless, "Run without a window: null renderer and audio, fixed frame time");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    cli.add_option("--width", o.width, "Window width in pixels")->check(kr::app::WholeNumber(320, 7680));
    cli.add_option("--height", o.height, "Window height in pixels")->check(kr::app::WholeNumber(240, 4320));
    cli.add_option("--antialias", o.antialias,
                   "Smoothing of the 3D view's edges: auto (multisampling on a GPU, the edge filter on a "
                   "software rasteriser), msaa, filter or off")
        ->check(CLI::IsMember({"auto", "msaa", "filter", "off"}));
    // The headless and window loops both take 0 as no limit. With --screenshot the window loop
    // raises the count to at least 2, so --frames 1 draws two frames.
    cli.add_option("--frames", o.frames, "Run this many frames, then exit (0 = until quit)")
        ->check(kr::app::WholeNumber(0));
    cli.add_option("--scene", o.scene, "Start in this scene (e.g. Demo)");
    // Together with --seed this also puts the window on a fixed step of 1/60 s, so frame 120 is 2
    // s into the run.
    cli.add_option("--screenshot", o.screenshotPath, "Write a PNG of the last frame to this file (window mode)");
    cli.add_option("--bench", o.bench,
                   "Run a benchmark and print its figures: race (headless), render, reload, garage or start (the "
                   "time to the home page's first frame, in a window or --headless)");
    cli.add_option("--reloads", o.reloads, "Reload bench: scene loads to make (window, or --headless)")
        ->check(kr::app::WholeNumber(1));
    cli.add_option("--data-dir", o.dataDir, "Keep preferences and saved pages in this directory")
        ->check(kr::app::NotEmpty());
    cli.add_option("--seed", o.seed, "Seed for the engine's random range (reproducible runs)");
    // Index 0 is a real level, as the modes test for level >= 0. When --career is given too, the
    // headless and window modes start the career and not this level.
    cli.add_option("--level", o.level, "Race this progression level index straight away")
        ->check(kr::app::WholeNumber(0));
    cli.add_flag("--autoplay", o.autoplay, "Let the autopilot ride the user's racer");
    cli.add_option("--weapon", o.weapon, "Start the quick race with this weapon index in the user's hands")
        ->check(kr::app::WholeNumber(0));
    cli.add_option("--ads", o.ads, "Rewarded videos: house (default), none, scripted-reward, scripted-close, scripted-none")
        ->check(CLI::IsMember({"house", "none", "scripted-reward", "scripted-close", "scripted-none"}));
    cli.add_flag("--debug-ai", o.debugAi, "Draw the AI riders' targets and look-ahead boxes");
    cli.add_option("--press", o.presses,
                   "At frame FRAME, press the button NAME on the topmost screen that has one (NAME@FRAME, repeatable)");
    cli.add_option("--clock", o.clock,
                   "Start the game's local date and time here, YYYY-MM-DDTHH:MM:SS (it runs on from there)")
        ->check(kr::app::LocalDateTimeText());
    cli.add_option("--career", o.career,
                   "Play this many levels through the screens with the autopilot, one JSON line per race")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--career-spend", o.careerSpend,
                 "With --career: after each race upgrade the current weapon or motor while the coins allow and "
                 "unlock the next item when the diamonds allow")
        ->needs("--career");
    cli.add_flag("--verbose", o.verbose, "Print the game's informational lines on the console too, not only in the log file");
    cli.set_version_flag("--version", "kickrider " KR_VERSION);
    cli.add_flag("--balance", o.balance, "Run autopiloted races per level (headless) and print a balance table per level");
    cli.add_option("--levels", o.balanceLevels, "Balance: progression level indexes, e.g. 0,6,13,18")
        ->delimiter(',')
        ->check(kr::app::WholeNumber(0));
    cli.add_option("--races", o.balanceRaces, "Balance: races per level (seeds from --seed on)")
        ->check(kr::app::WholeNumber(1));
    try {
        // Parsing also throws for --help and --version, which is why the handler asks cli.exit for
        // the code instead of taking every exception for a mistake.
        cli.parse(argc, argv);
        kr::app::CheckOptionsTogether(o);
    } catch (const CLI::ParseError& e) {
        // --help exits 0; every mistake on the command line is one message and exit 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Info lines go to the log file in the data directory; the console has what needs a look.
    kr::Log::SetConsoleLevel(o.verbose ? kr::LogLevel::Info : kr::LogLevel::Warn);

    // A seeded run repeats: the engine's range and the AI's draws both follow the seed.
    std::optional<kr::SeededRandomSource> seededDraws;
    // Declared after the source it is made from, so it is destroyed first and the source outlives
    // it.
    std::optional<kr::ScopedRandomSource> useSeededDraws;
    // Tests whether a seed was given, not its value: --seed 0 is a seeded run too.
    if (o.seed) {
        kr::Random::InitState(*o.seed);
        seededDraws.emplace(*o.seed);
        useSeededDraws.emplace(*seededDraws);
    }

    // A set clock runs on with the engine's real time: the daily reward's midnight can be
    // reached by waiting, and a seeded run sees the same dates every time.
    std::optional<kr::RunningClock> setClock;
    std::optional<kr::ScopedClock> useSetClock;
    if (!o.clock.empty()) {
        // The dereference relies on the LocalDateTimeText check on --clock having turned down text
        // that does not parse. The lambda supplies the elapsed seconds: started at 23:59:30, the
        // clock reaches midnight once the engine's real time has advanced by 30 s.
        setClock.emplace(*kr::LocalDateTime::Parse(o.clock), [] { return double(kr::Time::realtimeSinceStartup()); });
        useSetClock.emplace(*setClock);
    }

    // The store holds the wallet and progress: without it the game must not run.
    if (!kr::PlatformServices::Start(o.dataDir)) return 1;
    // Made only once Start has succeeded, so each return below stops the services, and does so
    // after the chosen mode has returned.
    struct StopServices {
        ~StopServices() { kr::PlatformServices::Stop(); }
    } stopServices;
    // Missing or damaged content stops the start here, before any window opens.
    if (!kr::ContentDirectory::Check()) return 1;
    kr::UDK::SetService(kr::UDK::MakeService(o.ads));

    // A benchmark is tried before the other modes, and --balance before --headless, so the earlier
    // one runs when several are set.
    if (!o.bench.empty()) {
        if (o.bench == "race") return kr::app::RunRaceBench(o);
        if (o.bench == "render") return kr::app::RunRenderBench(o);
        if (o.bench == "reload") return kr::app::RunReloadBench(o);
        if (o.bench == "garage") return kr::app::RunGarageBench(o);
        // The start benchmark uses the ordinary modes: their StartClock sees the bench name,
        // prints the time at the home page's first frame and ends the run, or makes the exit code
        // 1 when 900 frames pass without that page.
        if (o.bench == "start") return o.headless ? kr::app::RunHeadlessMode(o) : kr::app::RunWindowMode(o);
        // --bench has no list of names to check against at parsing, so an unknown one ends here
        // with the same code as other command-line mistakes.
        std::fprintf(stderr, "kickrider: unknown benchmark \"%s\"\n", o.bench.c_str());
        return 2;
    }
    if (o.balance) return kr::app::RunBalanceMode(o);
    if (o.headless) return kr::app::RunHeadlessMode(o);
    return kr::app::RunWindowMode(o);
}
