// Zoomed drawing: the whole main window (after an expose) and one launcher's area (a typical
// change) at 100 %, 200 %, 300 %, 150 % and 75 %, into a 32-bit surface as the SDL backend has it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/zoom.h"

using namespace platform;

namespace {

// Times drawing a picture of the main window's size into a 32-bit surface at several zooms. The
// picture is noise from a fixed seed, the same in each run; the two benchmarks differ only in the
// area they pass to the shared drawing loop.
Bitmap mainWindowSized()
{
    Bitmap b(993, 981);
    std::mt19937 rng(7);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < 3 * b.width(); ++x) b.scanLine(y)[x] = std::uint8_t(rng());
    return b;
}

void draw(benchmark::State& state, const Rect& area)
{
    const Zoom zoom(int(state.range(0)));
    // Static, so the noise is made once, on the first call, and shared by all zooms.
    static const Bitmap image = mainWindowSized();
    const int w = zoom.toScreen(image.width()), h = zoom.toScreen(image.height());
    std::vector<std::uint32_t> surface(std::size_t(w) * std::size_t(h));
    const Rect screen = zoom.screenArea(area, image.size());
    for (auto _ : state) {
        drawZoomed(image, zoom, screen, reinterpret_cast<std::uint8_t*>(surface.data()), w * 4, PixelLayout{});
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    // Items are screen pixels, so rates at different zooms compare; the 64-bit factor keeps the
    // product from overflowing.
    state.SetItemsProcessed(state.iterations() * std::int64_t(screen.width()) * screen.height());
}

void WholeWindow(benchmark::State& state) { draw(state, Rect::ofSize(0, 0, 993, 981)); }
// The seventh launcher of the upper line, at x = 379.
void OneLauncher(benchmark::State& state) { draw(state, Rect::ofSize(13 + 61 * 6, 71, 61, 91)); }

} // namespace

BENCHMARK(WholeWindow)->Arg(100)->Arg(200)->Arg(300)->Arg(150)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(OneLauncher)->Arg(100)->Arg(200)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
