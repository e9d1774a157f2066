// The main window as the program builds it (with its message windows if asked), on the headless
// backend, for the benchmarks that measure it: in a settings folder of its own (no settings
// file), shown and settled.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "startup/game_windows.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace bench {

// A settings folder of its own under the temporary folder, without a settings file.
inline std::filesystem::path useSettingsFolder(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kalotta-bench-" + name);
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "ktmrk");
    window::setSettingsFolder(dir.string() + "/");
    return dir;
}

struct MainWindow {
    explicit MainWindow(const std::string& name, bool messageWindows = false)
    {
        assets::registerAll();
        dir = useSettingsFolder(name);
        app = std::make_unique<platform::Application>(host);
        startup::GameWindows w = startup::createGameWindows(messageWindows);
        form = std::move(w.main);
        mw = std::move(w.messages);
        ui.emplace(*form);
        form->show();
        host.runFor(*app, 50);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow()
    {
        ui.reset();
        mw = {}; // the message windows go before the main window
        form.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(dir);
    }

    void click(const platform::Control& c)
    {
        const platform::Point o = c.originInForm();
        host.click({form->left() + o.x + c.width() / 2, form->top() + o.y + c.height() / 2});
        host.runFor(*app, 1);
    }

    std::filesystem::path dir;
    platform::HeadlessHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> form;
    messages::MessageWindows mw;
    std::optional<window::TestView> ui;
};

} // namespace bench
