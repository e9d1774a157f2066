// The grey cover of the main window (snapshot, tint, into the cover picture) and one slide-in
// of a level start, on the real main window over the headless backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "startup/message_windows.h"
#include "window/form1.h"
#include "window/settings_place.h"

namespace {

struct Spiel {
    Spiel() {
        assets::registerAll();
        dir = std::filesystem::temp_directory_path() / "kalotta-bench-flow";
        std::filesystem::create_directories(dir);
        std::filesystem::remove(dir / "ktmrk");
        window::setSettingsFolder(dir.string() + "/");
        app = std::make_unique<platform::Application>(host);
        app->setTitle("Kalotta");
        f = std::make_unique<window::TForm1>();
        mw = startup::createMessageWindows(*f);
        f->show();
        host.runFor(*app, 50);
    }
    ~Spiel() {
        mw = {};
        f.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    platform::HeadlessHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> f;
    startup::MessageWindows mw;
};

void BM_Abdecken(benchmark::State& state) {
    Spiel s;
    s.f->Farbe = 0x00FFFFFF;
    for (auto _ : state) {
        s.f->abdecken();
        benchmark::DoNotOptimize(s.f->grau->picture().scanLine(0));
    }
}
BENCHMARK(BM_Abdecken)->Unit(benchmark::kMillisecond);

// Its parts: the window's snapshot, and the tint of that snapshot.
void BM_Fensterbild(benchmark::State& state) {
    Spiel s;
    for (auto _ : state) {
        platform::Bitmap b = s.f->windowImage();
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_Fensterbild)->Unit(benchmark::kMillisecond);

void BM_Graustufen(benchmark::State& state) {
    Spiel s;
    s.f->Farbe = 0x00FFFFFF;
    const platform::Bitmap bild = s.f->windowImage();
    for (auto _ : state) {
        state.PauseTiming();
        platform::Bitmap b = bild;
        state.ResumeTiming();
        s.f->graustufen(b);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_Graustufen)->Unit(benchmark::kMillisecond);

// Start click to armed launchers, with every frame composed and presented (virtual time).
void BM_StartUndSlideIn(benchmark::State& state) {
    Spiel s;
    for (auto _ : state) {
        s.f->startMouseUp(*s.f->start, platform::MouseButton::Left, 0, 0, 0);
        s.host.runUntil(*s.app, [&] { return s.f->stand.frei; }, 5000);
        s.f->neulevel(false);
    }
}
BENCHMARK(BM_StartUndSlideIn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
