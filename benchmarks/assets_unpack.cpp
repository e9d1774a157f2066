// Unpacking the resources packed into the executable: every picture (the bytes that the
// pictures' first showing waits for), and everything packed, the fonts too; held against
// zstd's decoder alone on the same bytes into buffers made beforehand, the floor. The
// counters say how many bytes are read (packed) and written (unpacked).
#include "assets/assets.h"
#include "platform/resources.h"
#include "platform/text_engine.h"

#include <benchmark/benchmark.h>
#include <zstd.h>

#include <memory>
#include <vector>

namespace {

std::vector<const platform::Resource*> packed(bool picturesOnly)
{
    std::vector<const platform::Resource*> out;
    for (const auto table : {assets::resources(), platform::fontResources()}) {
        for (const platform::Resource& r : table) {
            if (r.packing == platform::Packing::Zstd && (!picturesOnly || r.type == platform::ResourceType::Bitmap))
                out.push_back(&r);
        }
    }
    return out;
}

void count(benchmark::State& state, const std::vector<const platform::Resource*>& all)
{
    double in = 0, out = 0;
    for (const platform::Resource* r : all) {
        in += double(r->stored.size());
        out += double(r->size);
    }
    state.counters["packed_bytes"] = in;
    state.counters["unpacked_bytes"] = out;
    state.counters["resources"] = double(all.size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(out));
}

// As the game does it: unpacked into memory of their own, handed out, let go.
void unpack(benchmark::State& state, bool picturesOnly)
{
    const auto all = packed(picturesOnly);
    for (auto _ : state) {
        for (const platform::Resource* r : all) {
            benchmark::DoNotOptimize(platform::resourceBytes(*r).data());
            platform::releaseResource(*r);
        }
    }
    count(state, all);
}

void BM_UnpackAllPictures(benchmark::State& state) { unpack(state, true); }
BENCHMARK(BM_UnpackAllPictures)->Unit(benchmark::kMillisecond);

void BM_UnpackEverythingPacked(benchmark::State& state) { unpack(state, false); }
BENCHMARK(BM_UnpackEverythingPacked)->Unit(benchmark::kMillisecond);

// The floor: zstd's decoder on the same frames, one context, the buffers there already.
void BM_ZstdDecodeAllPictures(benchmark::State& state)
{
    const auto all = packed(true);
    std::vector<std::vector<std::uint8_t>> to;
    for (const platform::Resource* r : all) to.emplace_back(r->size, 0);
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    for (auto _ : state) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::size_t n = ZSTD_decompressDCtx(context.get(), to[i].data(), to[i].size(), all[i]->stored.data(),
                                                      all[i]->stored.size());
            if (n != to[i].size()) state.SkipWithError("a frame did not unpack");
        }
        benchmark::ClobberMemory();
    }
    count(state, all);
}
BENCHMARK(BM_ZstdDecodeAllPictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
