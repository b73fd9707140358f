#include "app/balance_mode.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/balance_run.h"

namespace kr::app {

int RunBalanceMode(const AppOptions& options) {
    BalanceRun::Options run;
    run.levels = options.balanceLevels;
    run.races = options.balanceRaces;
    run.seed = options.seed.value_or(1u);
    run.weapon = options.weapon;

    // The run starts a headless engine for each race; nobody sees its 3D views.
    Renderer::SetSkipViewsWithoutGpu(true);
    // Hundreds of races would bury the tables under the game's info lines.
    Log::SetConsoleLevel(LogLevel::Warn);

    std::string levels;
    for (int l : run.levels) {
        if (!levels.empty()) levels += ',';
        levels += std::to_string(l);
    }
    if (!BalanceRun::Check(run)) return 2;
    const StoreObject* weapon = run.weapon >= 0 ? WeaponData::GetWeapon(run.weapon) : WeaponData::CurrentWeapon();
    std::printf("balance: levels %s, %d races each, seeds %u..%u, the user's weapon %s\n", levels.c_str(), run.races,
                run.seed, run.seed + unsigned(run.races) - 1u, weapon->name.c_str());
    std::fflush(stdout);
    const auto began = std::chrono::steady_clock::now();
    // A line on stderr per tenth of a level, so a long run shows it is alive.
    const int every = run.races >= 10 ? run.races / 10 : 1;
    std::vector<BalanceTally> tallies;
    const bool ok = BalanceRun::Run(run, tallies, [&](int level, int race, const RaceOutcome&) {
        if ((race + 1) % every == 0) std::fprintf(stderr, "balance: level %d: %d/%d races\n", level, race + 1, run.races);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const BalanceTally& t : tallies) std::printf("\n%s", t.Table().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "balance: %d races in %.1f s of wall time\n", int(tallies.size()) * run.races, seconds);
    return ok ? 0 : 2;
}

}  // namespace kr::app
