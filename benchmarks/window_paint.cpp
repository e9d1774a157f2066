// The main window's painting costs: the tint over a whole window snapshot, a full
// recomposition of the window, and the whole construction of the window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "window/main_window.h"
#include "window/paint.h"
#include "window/settings_place.h"

namespace {

void benchSettingsFolder()
{
    const auto dir = std::filesystem::temp_directory_path() / "kalotta-bench-window";
    std::filesystem::create_directories(dir);
    window::setSettingsFolder(dir.string() + "/");
}

struct Game {
    Game()
    {
        benchSettingsFolder();
        assets::registerAll();
        form = std::make_unique<window::TForm1>();
        form->show();
        host.runFor(app, 1);
    }
    platform::HeadlessHost host;
    platform::Application app{host};
    std::unique_ptr<window::TForm1> form;
};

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
    Game g;
    for (auto _ : state) {
        platform::Bitmap img = g.form->windowImage();
        benchmark::DoNotOptimize(img.scanLine(0));
    }
}
BENCHMARK(BM_WindowImage)->Unit(benchmark::kMicrosecond);

// Everything damaged: the whole window recomposed and handed to the backend.
void BM_FullRecompositionMainWindow(benchmark::State& state)
{
    Game g;
    for (auto _ : state) {
        g.form->invalidate();
        g.form->flush();
        benchmark::DoNotOptimize(g.host.presented(g.form->windowId()).scanLine(0));
    }
}
BENCHMARK(BM_FullRecompositionMainWindow)->Unit(benchmark::kMicrosecond);

void BM_CreateMainWindow(benchmark::State& state)
{
    platform::HeadlessHost host;
    platform::Application app(host);
    assets::registerAll();
    benchSettingsFolder();
    for (auto _ : state) {
        auto form = std::make_unique<window::TForm1>();
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_CreateMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
