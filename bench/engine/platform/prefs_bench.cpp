// Preference store costs on this machine's disk: a get (one indexed read) and a durable
// set (one commit with the WAL fsync'ed).
//
//   engine_platform_bench --benchmark_filter=Prefs --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

// A store about the size the game makes: every item's three keys plus the settings.
void FillLikeTheGame(Prefs& p) {
    for (int i = 0; i < 50; ++i) {
        const std::string item = "Item" + std::to_string(i);
        p.SetInt(item + "_IsLocked", i % 2);
        p.SetInt(item + "_AdsCount", i % 5);
        p.SetInt(item + "_PowerLevel", i % 7);
    }
    p.SetInt("KEY_COUNT_COIN", 1200);
    p.SetFloat("KEY_SENSITIVITY_SWITCH", 1.0f);
    p.SetString("KEY_SIGNIN_DATE_TIME", "12/23/2026");
}

void BM_PrefsGetInt(benchmark::State& state) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    FillLikeTheGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetInt("KEY_COUNT_COIN", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    FillLikeTheGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetString("KEY_SIGNIN_DATE_TIME", ""));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsGetMissing(benchmark::State& state) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    FillLikeTheGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetInt("Dragon_PowerLevel", 0));
}
BENCHMARK(BM_PrefsGetMissing);

void BM_PrefsDurableSetInt(benchmark::State& state) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    FillLikeTheGame(p);
    int coins = 0;
    for (auto _ : state) {
        if (!p.SetInt("KEY_COUNT_COIN", ++coins)) state.SkipWithError("set failed");
    }
}
BENCHMARK(BM_PrefsDurableSetInt)->UseRealTime();

}  // namespace
}  // namespace kr
