// Keyboard play's costs on the main window: the check before every flush that keeps the
// selected launcher's look up to date, and one cursor step with its repaint.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace {

struct Game {
    Game()
    {
        const auto dir = std::filesystem::temp_directory_path() / "kalotta-bench-keyboard";
        std::filesystem::create_directories(dir);
        window::setSettingsFolder(dir.string() + "/");
        assets::registerAll();
        form = std::make_unique<window::TForm1>();
        ui.emplace(*form);
        form->show();
        host.runFor(app, 1);
        // A level in play, so that the selected launcher is armed.
        ui->keyboard.keyDown(platform::keyF1 + 1, 0);
        host.runUntil(app, [&] { return ui->state.frei; }, 5000);
    }
    platform::HeadlessHost host;
    platform::Application app{host};
    std::unique_ptr<window::TForm1> form;
    std::optional<window::TestView> ui;
};

// Nothing changed: what every flush pays.
void BM_KeyboardUpdateUnchanged(benchmark::State& state)
{
    Game g;
    for (auto _ : state) g.ui->keyboard.update();
}
BENCHMARK(BM_KeyboardUpdateUnchanged);

// One step to the right: two launcher pictures, the frame moved, and the flush that shows it.
void BM_KeyboardCursorStep(benchmark::State& state)
{
    Game g;
    for (auto _ : state) {
        g.ui->keyboard.keyDown(platform::keyRight, 0);
        g.app.processMessages();
    }
}
BENCHMARK(BM_KeyboardCursorStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
