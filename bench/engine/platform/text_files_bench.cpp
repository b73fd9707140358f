// Cost of saving a small state file the safe way (temporary file, fsync, rename, directory
// fsync), as the view stack does on each page change.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/temp_data_dir.h"
#include "engine/platform/text_files.h"

namespace kr {
namespace {

void BM_TextFileAtomicWrite(benchmark::State& state) {
    TempDataDir data;
    const std::string text(size_t(state.range(0)), 'p');
    for (auto _ : state) {
        if (!TextFiles::Write("page.bin", text)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TextFileAtomicWrite)->Arg(256)->Arg(16384)->UseRealTime();

void BM_TextFileRead(benchmark::State& state) {
    TempDataDir data;
    TextFiles::Write("page.bin", std::string(256, 'p'));
    for (auto _ : state) benchmark::DoNotOptimize(TextFiles::Read("page.bin"));
}
BENCHMARK(BM_TextFileRead);

}  // namespace
}  // namespace kr
