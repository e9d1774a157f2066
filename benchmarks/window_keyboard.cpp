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
        w.host.keyDown(platform::keyF2);
        w.host.keyUp(platform::keyF2);
        w.host.runUntil(
            *w.app, [&] { return w.ui->state.frei; }, 5000);
    }
};

// Nothing changed: what every flush pays, the keyboard's check of the selected launcher's look
// included.
void BM_FlushUnchanged(benchmark::State& state)
{
    Game g;
    for (auto _ : state) g.w.form->flush();
}
BENCHMARK(BM_FlushUnchanged);

// One step to the right: two launcher pictures, the frame moved, and the flush that shows it.
void BM_KeyboardCursorStep(benchmark::State& state)
{
    Game g;
    for (auto _ : state) {
        g.w.host.keyDown(platform::keyRight);
        g.w.host.keyUp(platform::keyRight);
        g.w.app->processMessages();
    }
}
BENCHMARK(BM_KeyboardCursorStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
