// The real main window on the headless backend, built when a test says so (after it has laid
// out the settings file it wants), with the message windows, a settings folder of its own and
// a few player's actions: point at, press, release and click controls, let time pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "startup/message_windows.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace chrometest {

using platform::MouseButton;

// The headless desktop, also keeping every volume the program set, in order.
class Wirt : public platform::HeadlessHost {
public:
    void setWaveVolume(std::uint32_t value) override
    {
        lautstaerken.push_back(value);
        HeadlessHost::setWaveVolume(value);
    }
    std::vector<std::uint32_t> lautstaerken;
};

class Fenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets::registerAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names carry a slash
        dir = std::filesystem::temp_directory_path() /
              ("kalotta-chrome-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settingsFolder = dir.string() + "/";
    }

    void TearDown() override
    {
        mw = {};
        ui.reset();
        f.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(dir);
    }

    // Builds the window as the program does, shows it and lets it settle. The sounds and
    // volume of the start stay in the records until the test clears them.
    void starte()
    {
        window::setSettingsFolder(settingsFolder);
        app = std::make_unique<platform::Application>(host);
        app->setTitle("Kalotta");
        f = std::make_unique<window::TForm1>();
        ui.emplace(*f);
        f->setCaption(std::string(window::MyCaption));
        mw = startup::createMessageWindows(*f);
        f->show();
        laufen(50);
    }

    void schreibeDatei(const std::vector<std::string>& zeilen)
    {
        std::ofstream o(dir / "ktmrk", std::ios::binary);
        for (const auto& z : zeilen) o << z << "\r\n";
    }
    std::string datei(const std::filesystem::path& p) const
    {
        std::ifstream i(p, std::ios::binary);
        std::stringstream s;
        s << i.rdbuf();
        return s.str();
    }
    std::string datei() const { return datei(dir / "ktmrk"); }
    bool dateiDa() const { return std::filesystem::exists(dir / "ktmrk"); }

    platform::Point mitte(const platform::Control& c) const
    {
        const platform::Point o = c.originInForm();
        const platform::Form& w = c.form();
        return {w.left() + o.x + c.width() / 2, w.top() + o.y + c.height() / 2};
    }
    platform::Point bei(const platform::Control& c, int x, int y) const
    {
        const platform::Point o = c.originInForm();
        const platform::Form& w = c.form();
        return {w.left() + o.x + x, w.top() + o.y + y};
    }
    void klick(const platform::Control& c, MouseButton b = MouseButton::Left)
    {
        host.click(mitte(c), b);
        laufen(1);
    }
    void zeige(const platform::Control& c)
    {
        host.movePointer(mitte(c));
        laufen(1);
    }
    void drueck(const platform::Control& c, MouseButton b = MouseButton::Left)
    {
        host.movePointer(mitte(c));
        host.press(b);
        laufen(1);
    }
    void loslassen(MouseButton b = MouseButton::Left)
    {
        host.release(b);
        laufen(1);
    }
    void laufen(std::uint32_t ms) { host.runFor(*app, ms); }
    bool bis(const std::function<bool()>& ziel, std::uint32_t grenze = 60000) { return host.runUntil(*app, ziel, grenze); }

    // Starts a level and waits until its feed rows are in.
    void starteLevel()
    {
        klick(*ui->start);
        ASSERT_TRUE(bis([&] { return ui->stand.frei; }, 3000));
    }

    using Ton = platform::HeadlessHost::SoundRecord;
    // The sounds played since the last clearSounds(), as "name" or "name!" for synchronous ones.
    std::vector<std::string> gespielt() const
    {
        std::vector<std::string> out;
        for (const Ton& t : host.sounds()) {
            std::string n = t.name;
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            out.push_back(t.synchronous ? n + "!" : n);
        }
        return out;
    }

    std::filesystem::path dir;
    std::string settingsFolder;
    Wirt host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> f;
    std::optional<window::TestView> ui;
    startup::MessageWindows mw;
};

} // namespace chrometest
