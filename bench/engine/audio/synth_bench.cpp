// What synthesising the game's sounds at start-up costs: each preset, and a music loop
// rendered per second of music.
#include <benchmark/benchmark.h>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/presets.h"

namespace kr::synth {
namespace {

template <Signal (*Make)()>
void BM_Preset(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        Signal s = Make();
        samples = s.size();
        benchmark::DoNotOptimize(s.samples.data());
    }
    state.counters["audio_s"] = static_cast<double>(samples) / kDefaultSampleRate;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
}
BENCHMARK_TEMPLATE(BM_Preset, presets::EngineHumLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Preset, presets::HitThump)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Preset, presets::SwingWhoosh)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Preset, presets::CoinChime)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Preset, presets::MusicLoop)->Unit(benchmark::kMillisecond);

void BM_HurtGrunt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(presets::HurtGrunt(true, 0).samples.data());
}
BENCHMARK(BM_HurtGrunt)->Unit(benchmark::kMillisecond);

// The inner loop most sounds lean on: one second of noise through a band-pass.
void BM_BandPassSecond(benchmark::State& state) {
    const Signal noise = WhiteNoise(1.0f, 1);
    for (auto _ : state) {
        Signal s = noise;
        BandPass(s, 1000.0f, 2.0f);
        benchmark::DoNotOptimize(s.samples.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * noise.size()));
}
BENCHMARK(BM_BandPassSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr::synth
