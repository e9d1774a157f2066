// The grey cover of the main window (snapshot, tint, into the cover picture) and one slide-in
// of a level start, on the real main window over the headless backend.
#include <benchmark/benchmark.h>

#include "main_window_bench.h"
#include "window/paint.h"

namespace {

// The window with its message windows, as the program has them.
struct Game {
    bench::MainWindow w{"flow", true};
};

void BM_Abdecken(benchmark::State& state)
{
    Game s;
    for (auto _ : state) {
        s.w.ui->abdecken();
        benchmark::DoNotOptimize(s.w.ui->cover.grau->picture().scanLine(0));
    }
}
BENCHMARK(BM_Abdecken)->Unit(benchmark::kMillisecond);

// Its parts: the window's snapshot, and the tint of that snapshot.
void BM_CoverSnapshot(benchmark::State& state)
{
    Game s;
    for (auto _ : state) {
        platform::Bitmap b = s.w.form->windowImage();
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_CoverSnapshot)->Unit(benchmark::kMillisecond);

void BM_Graustufen(benchmark::State& state)
{
    Game s;
    const platform::Bitmap picture = s.w.form->windowImage();
    for (auto _ : state) {
        state.PauseTiming();
        platform::Bitmap b = picture;
        state.ResumeTiming();
        window::graustufen(b, 0x00FFFFFF);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_Graustufen)->Unit(benchmark::kMillisecond);

// Start click to armed launchers, with every frame composed and presented (virtual time).
void BM_StartAndSlideIn(benchmark::State& state)
{
    Game s;
    for (auto _ : state) {
        s.w.click(*s.w.ui->lifecycle.start); // starts the level
        s.w.host.runUntil(
            *s.w.app, [&] { return s.w.ui->state.frei; }, 5000);
        s.w.click(*s.w.ui->lifecycle.start); // and aborts it
        s.w.host.runUntil(
            *s.w.app, [&] { return !s.w.ui->run.lauf; }, 5000);
    }
}
BENCHMARK(BM_StartAndSlideIn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
