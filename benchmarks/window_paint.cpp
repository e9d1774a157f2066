// The main window's painting costs: the tint over a whole window snapshot, a full
// recomposition of the window, and the whole construction of the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "main_window_bench.h"
#include "window/paint.h"

namespace {

void BM_GraustufenWindow(benchmark::State& state)
{
    platform::Bitmap b(993, 981, 0x00336600);
    for (auto _ : state) {
        window::graustufen(b, 0x00FFFFFF);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_GraustufenWindow)->Unit(benchmark::kMicrosecond);

void BM_WindowImage(benchmark::State& state)
{
    bench::MainWindow g{"window"};
    for (auto _ : state) {
        platform::Bitmap img = g.form->windowImage();
        benchmark::DoNotOptimize(img.scanLine(0));
    }
}
BENCHMARK(BM_WindowImage)->Unit(benchmark::kMicrosecond);

// Everything damaged: the whole window recomposed and handed to the backend.
void BM_FullRecompositionMainWindow(benchmark::State& state)
{
    bench::MainWindow g{"window"};
    for (auto _ : state) {
        g.form->invalidate();
        g.form->flush();
        benchmark::DoNotOptimize(g.host.presented(g.form->windowId()).scanLine(0));
    }
}
BENCHMARK(BM_FullRecompositionMainWindow)->Unit(benchmark::kMicrosecond);

// One cell of a row picture redrawn, as a shot does (a ball drawn, then the board again): the
// row recomposed and compared with what was shown, the one cell presented.
void BM_OneCellChangedAndPresented(benchmark::State& state)
{
    bench::MainWindow g{"window"};
    window::TestView& ui = *g.ui;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        ui.setBoardCell(5, 3, on ? 0 : rules::emptyCell);
        g.form->flush();
        benchmark::DoNotOptimize(g.host.presented(g.form->windowId()).scanLine(0));
    }
}
BENCHMARK(BM_OneCellChangedAndPresented)->Unit(benchmark::kMicrosecond);

void BM_CreateMainWindow(benchmark::State& state)
{
    platform::HeadlessHost host;
    platform::Application app(host);
    assets::registerAll();
    bench::useSettingsFolder("window");
    for (auto _ : state) {
        auto form = std::make_unique<window::TForm1>();
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_CreateMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
