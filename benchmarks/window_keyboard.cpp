// Keyboard play's costs on the main window: the check before every flush that keeps the
// selected launcher's look up to date, and one cursor step with its repaint.
#include <benchmark/benchmark.h>

#include "main_window_bench.h"

namespace {

// A level in play, so that the selected launcher is armed.
struct Game {
    bench::MainWindow w{"keyboard"};
    Game()
    {
        w.ui->keyboard.keyDown(platform::keyF1 + 1, 0);
        w.host.runUntil(
            *w.app, [&] { return w.ui->state.frei; }, 5000);
    }
};

// Nothing changed: what every flush pays.
void BM_KeyboardUpdateUnchanged(benchmark::State& state)
{
    Game g;
    for (auto _ : state) g.w.ui->keyboard.update();
}
BENCHMARK(BM_KeyboardUpdateUnchanged);

// One step to the right: two launcher pictures, the frame moved, and the flush that shows it.
void BM_KeyboardCursorStep(benchmark::State& state)
{
    Game g;
    for (auto _ : state) {
        g.w.ui->keyboard.keyDown(platform::keyRight, 0);
        g.w.app->processMessages();
    }
}
BENCHMARK(BM_KeyboardCursorStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
