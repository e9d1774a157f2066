// Zoomed drawing: the whole main window (after an expose) and one launcher's area (a typical
// change) at 100 %, 200 %, 300 %, 150 % and 75 %, into a 32-bit surface as the SDL backend has it.
// Peers for the smoothed factors: the same whole window stretched by SDL's linear stretch and by
// pixman's bilinear filter, each from a 32-bit copy of the picture made beforehand (our drawing
// reads the 24-bit picture itself).
#include <benchmark/benchmark.h>

#ifdef KALOTTA_BENCH_SDL
#include <SDL.h>
#endif
#ifdef KALOTTA_BENCH_PIXMAN
#include <pixman.h>
#endif

#include <cstdint>
#include <random>
#include <vector>

#include "platform/zoom.h"

using namespace platform;

namespace {

// Made on the first call and then shared, so its cost stays out of the timed loops, and our
// drawing and the peers start from the same picture. The fixed seed gives the same bytes in every
// run.
const Bitmap& mainWindowSized()
{
    static const Bitmap picture = [] {
        Bitmap b(993, 981);
        std::mt19937 rng(7);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < 3 * b.width(); ++x) b.scanLine(y)[x] = std::uint8_t(rng());
        return b;
    }();
    return picture;
}

// The picture as 32-bit pixels (blue in the low byte), the peers' source.
std::vector<std::uint32_t> mainWindow32()
{
    const Bitmap& b = mainWindowSized();
    std::vector<std::uint32_t> px(std::size_t(b.width()) * std::size_t(b.height()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint8_t* p = b.scanLine(y) + 3 * x;
            // Rows follow each other without padding, so a row is 993 * 4 = 3972 bytes long, the
            // pitch that both peers are given. The top byte is set to opaque.
            px[std::size_t(y) * std::size_t(b.width()) + std::size_t(x)] =
                0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
    return px;
}

// Times drawing one area, given in unzoomed window pixels, at the percentage that the benchmark's
// argument holds. The surface has the size of the whole zoomed window even when the area is small,
// so rows are as far apart in memory as in real use.
void draw(benchmark::State& state, const Rect& area)
{
    const Zoom zoom(int(state.range(0)));
    const Bitmap& image = mainWindowSized();
    const int w = zoom.toScreen(image.width()), h = zoom.toScreen(image.height());
    std::vector<std::uint32_t> surface(std::size_t(w) * std::size_t(h));
    const Rect screen = zoom.screenArea(area, image.size());
    for (auto _ : state) {
        drawZoomed(image, zoom, screen, reinterpret_cast<std::uint8_t*>(surface.data()), w * 4, PixelLayout{});
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    // Items are screen pixels of the area, not source pixels, so the rates can be compared between
    // factors. The product is formed in 64 bits.
    state.SetItemsProcessed(state.iterations() * std::int64_t(screen.width()) * screen.height());
}

void WholeWindow(benchmark::State& state) { draw(state, Rect::ofSize(0, 0, 993, 981)); }
// The seventh launcher of the upper row: its left edge is 13 + 61 * 6 = 379.
void OneLauncher(benchmark::State& state) { draw(state, Rect::ofSize(13 + 61 * 6, 71, 61, 91)); }

#ifdef KALOTTA_BENCH_SDL
void SdlStretchLinear(benchmark::State& state)
{
    const Zoom zoom(int(state.range(0)));
    std::vector<std::uint32_t> source = mainWindow32();
    const int w = zoom.toScreen(993), h = zoom.toScreen(981);
    std::vector<std::uint32_t> surface(std::size_t(w) * std::size_t(h));
    // Both surfaces only borrow the vectors' memory, so the vectors must outlive them; freeing a
    // surface leaves its pixels alone.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(source.data(), 993, 981, 32, 993 * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(surface.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    // One stretch is tried before timing, so that a failure is reported as an error rather than
    // timed.
    if (!from || !to || SDL_SoftStretchLinear(from, nullptr, to, nullptr) != 0) {
        state.SkipWithError(SDL_GetError());
    } else {
        for (auto _ : state) {
            SDL_SoftStretchLinear(from, nullptr, to, nullptr);
            benchmark::DoNotOptimize(surface.data());
            benchmark::ClobberMemory();
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(SdlStretchLinear)->Arg(150)->Arg(75)->Unit(benchmark::kMillisecond);
#endif

#ifdef KALOTTA_BENCH_PIXMAN
void PixmanBilinear(benchmark::State& state)
{
    const Zoom zoom(int(state.range(0)));
    std::vector<std::uint32_t> source = mainWindow32();
    const int w = zoom.toScreen(993), h = zoom.toScreen(981);
    std::vector<std::uint32_t> surface(std::size_t(w) * std::size_t(h));
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_x8r8g8b8, 993, 981, source.data(), 993 * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, surface.data(), w * 4);
    pixman_transform_t t;
    // Pixman's transform leads from the target back to the source, so the scale is source over
    // target: about 0.67 at 150 %, about 1.33 at 75 %.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(993.0 / w), pixman_double_to_fixed(981.0 / h));
    pixman_image_set_transform(from, &t);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples that fall beyond the border repeat the edge pixel; otherwise the filter would mix in
    // transparent black there.
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        // SRC overwrites the target without blending and no mask is used. The width and height are
        // those of the target.
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
}
BENCHMARK(PixmanBilinear)->Arg(150)->Arg(75)->Unit(benchmark::kMillisecond);
#endif

} // namespace

// 150 and 75 are the smoothed factors, the only ones the peers are run at.
BENCHMARK(WholeWindow)->Arg(100)->Arg(200)->Arg(300)->Arg(150)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(OneLauncher)->Arg(100)->Arg(200)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
