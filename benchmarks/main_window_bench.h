// The main window as the program builds it, on the headless backend, for the benchmarks that
// measure it: in a settings folder of its own (no settings file), shown and settled.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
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
    // beforeShow runs where the program makes its message windows: after the main window,
    // before it is shown.
    explicit MainWindow(const std::string& name, const std::function<void(window::TForm1&)>& beforeShow = {})
    {
        assets::registerAll();
        dir = useSettingsFolder(name);
        app = std::make_unique<platform::Application>(host);
        app->setTitle(std::string(window::appTitle));
        form = std::make_unique<window::TForm1>();
        ui.emplace(*form);
        form->setCaption(std::string(window::MyCaption));
        if (beforeShow) beforeShow(*form);
        form->show();
        host.runFor(*app, 50);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow()
    {
        ui.reset();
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
    std::optional<window::TestView> ui;
};

} // namespace bench
