// The machine's copy speed at the working sets of the window's pictures: the physical floor
// that the tint, the recomposition and the present are held against (benchmarks/README.md).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// One pass that reads and writes as many bytes as a picture of the main window holds:
// 993 x 981 pixels at 3 bytes (the 24-bit pictures) and at 4 bytes (the window surface).
void copy(benchmark::State& state, std::size_t bytes)
{
    std::vector<unsigned char> from(bytes, 0x5a), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}

void BM_Copy993x981x3(benchmark::State& state) { copy(state, std::size_t(993) * 981 * 3); }
BENCHMARK(BM_Copy993x981x3)->Unit(benchmark::kMicrosecond);

void BM_Copy993x981x4(benchmark::State& state) { copy(state, std::size_t(993) * 981 * 4); }
BENCHMARK(BM_Copy993x981x4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
