// A main window on the headless desktop: the application, the embedded assets, a settings
// folder of the test's own (optionally with a settings file in it), the window shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace testing_window {

class WindowFixture : public ::testing::Test {
protected:
    // Settings lines written to the test's settings file before the window is built; none: no file.
    virtual std::string settings() const { return {}; }

    void SetUp() override
    {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_'); // a parameterised name would make two folders
        folder = std::filesystem::temp_directory_path() /
                 ("kalotta-window-" + std::to_string(std::random_device{}()) + "-" + test);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string s = settings();
        if (!s.empty()) std::ofstream(folder / "ktmrk", std::ios::binary) << s;
        window::setSettingsFolder(folder.string() + "/");
        app = std::make_unique<platform::Application>(host);
        assets::registerAll();
        form = std::make_unique<window::TForm1>();
        ui.emplace(*form);
        form->setCaption(std::string(window::MyCaption));
        form->show();
        host.runFor(*app, 1);
    }

    void TearDown() override
    {
        ui.reset();
        form.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }

    // A screen point of a client point of the main window.
    platform::Point screen(int x, int y) const { return {form->left() + x, form->top() + y}; }
    // The centre of a control, on the screen.
    platform::Point centre(const platform::Control& c) const
    {
        const platform::Point o = c.originInForm();
        return screen(o.x + c.width() / 2, o.y + c.height() / 2);
    }

    platform::HeadlessHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> form;
    std::optional<window::TestView> ui;
    std::filesystem::path folder;
};

} // namespace testing_window
