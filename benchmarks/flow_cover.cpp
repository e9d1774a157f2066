// The grey cover of the main window (snapshot, tint, into the cover picture) and one slide-in
// of a level start, on the real main window over the headless backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "startup/message_windows.h"
#include "window/main_window.h"
#include "window/paint.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace {

struct Game {
    Game() {
        assets::registerAll();
        dir = std::filesystem::temp_directory_path() / "kalotta-bench-flow";
        std::filesystem::create_directories(dir);
        std::filesystem::remove(dir / "ktmrk");
        window::setSettingsFolder(dir.string() + "/");
        app = std::make_unique<platform::Application>(host);
        app->setTitle("Kalotta");
        f = std::make_unique<window::TForm1>();
        ui.emplace(*f);
        mw = startup::createMessageWindows(*f);
        f->show();
        host.runFor(*app, 50);
    }
    ~Game() {
        mw = {};
        ui.reset();
        f.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(dir);
    }
    void click(const platform::Control& c) {
        const platform::Point o = c.originInForm();
        host.click({f->left() + o.x + c.width() / 2, f->top() + o.y + c.height() / 2});
        host.runFor(*app, 1);
    }
    std::filesystem::path dir;
    platform::HeadlessHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> f;
    std::optional<window::TestView> ui;
    startup::MessageWindows mw;
};

void BM_Abdecken(benchmark::State& state) {
    Game s;
    for (auto _ : state) {
        s.ui->abdecken();
        benchmark::DoNotOptimize(s.ui->grau->picture().scanLine(0));
    }
}
BENCHMARK(BM_Abdecken)->Unit(benchmark::kMillisecond);

// Its parts: the window's snapshot, and the tint of that snapshot.
void BM_CoverSnapshot(benchmark::State& state) {
    Game s;
    for (auto _ : state) {
        platform::Bitmap b = s.f->windowImage();
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_CoverSnapshot)->Unit(benchmark::kMillisecond);

void BM_Graustufen(benchmark::State& state) {
    Game s;
    const platform::Bitmap picture = s.f->windowImage();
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
void BM_StartAndSlideIn(benchmark::State& state) {
    Game s;
    for (auto _ : state) {
        s.click(*s.ui->start); // starts the level
        s.host.runUntil(*s.app, [&] { return s.ui->state.frei; }, 5000);
        s.click(*s.ui->start); // and aborts it
        s.host.runUntil(*s.app, [&] { return !s.ui->state.lauf; }, 5000);
    }
}
BENCHMARK(BM_StartAndSlideIn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
