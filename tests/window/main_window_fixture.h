// The real main window on the headless backend, built when a test says so (after it has laid
// out the settings file it wants) the way the program builds it, in a settings folder of its
// own, and a player's actions on it: point at, press, release and click controls, let time
// pass on the virtual clock; afterwards the sounds, volumes and settings file to look at.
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
#include <string>
#include <vector>

#include "../flow/file_contents.h"
#include "assets/assets.h"
#include "messages/help_window.h"
#include "messages/info_error_window.h"
#include "messages/level_done_window.h"
#include "messages/time_up_window.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "startup/game_windows.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace windowtest {

using platform::MouseButton;

// The picture holds exactly the embedded picture of that name.
inline bool samePicture(const platform::Bitmap& a, std::string_view resource)
{
    platform::Bitmap b;
    if (!b.loadFromResource(resource) || a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// Every pixel a plain grey (red, green and blue alike).
inline bool plainGrey(const platform::Bitmap& p)
{
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const platform::Color c = p.pixel(x, y);
            if (platform::redOf(c) != platform::greenOf(c) || platform::greenOf(c) != platform::blueOf(c)) return false;
        }
    return true;
}

// The headless desktop, also keeping every volume the program set, in order.
class RecordingHost : public platform::HeadlessHost {
public:
    void setWaveVolume(std::uint32_t value) override
    {
        volumesSet.push_back(value);
        HeadlessHost::setWaveVolume(value);
    }
    std::vector<std::uint32_t> volumesSet;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets::registerAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names carry a slash
        dir = std::filesystem::temp_directory_path() /
              ("kalotta-window-" + name + "-" + std::to_string(std::random_device{}()));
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

    // Builds the window as the program does (the application titled, the main window with its
    // caption, then the message windows), shows it and lets it settle for settleMs. The sounds
    // and volumes of the start stay in the records until the test clears them.
    void startGame(bool messageWindows = true, std::uint32_t settleMs = 50)
    {
        if (!settingsBefore.empty()) writeSettingsFile(settingsBefore);
        window::setSettingsFolder(settingsFolder);
        app = std::make_unique<platform::Application>(host);
        startup::GameWindows w = startup::createGameWindows(messageWindows);
        f = std::move(w.main);
        mw = std::move(w.messages);
        ui.emplace(*f);
        f->show();
        run(settleMs);
    }

    // --- the settings file ---
    // Lines of the settings file that startGame writes first (set in a test's constructor or
    // before the start); none: the file is left as it is.
    std::vector<std::string> settingsBefore;
    void writeSettingsFile(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        putFile(dir / "ktmrk", text);
    }
    std::string settingsFileText() const { return fileText(dir / "ktmrk"); }
    bool settingsFileExists() const { return std::filesystem::exists(dir / "ktmrk"); }

    // --- the player ---
    // A point of a control (its centre, or x, y inside it), on the screen.
    platform::Point pointIn(const platform::Control& c, int x, int y) const
    {
        const platform::Point o = c.originInForm();
        const platform::Form& w = c.form();
        return {w.left() + o.x + x, w.top() + o.y + y};
    }
    platform::Point centreOf(const platform::Control& c) const { return pointIn(c, c.width() / 2, c.height() / 2); }
    void click(const platform::Control& c, MouseButton b = MouseButton::Left)
    {
        host.click(centreOf(c), b);
        run(1);
    }
    // A click at a later moment of the virtual clock, performed inside whatever waits then.
    void clickAt(const platform::Control& c, std::uint32_t at, MouseButton b = MouseButton::Left)
    {
        host.click(centreOf(c), b, at);
    }
    void pointAt(const platform::Control& c)
    {
        host.movePointer(centreOf(c));
        run(1);
    }
    void press(const platform::Control& c, MouseButton b = MouseButton::Left)
    {
        host.movePointer(centreOf(c));
        host.press(b);
        run(1);
    }
    void release(MouseButton b = MouseButton::Left)
    {
        host.release(b);
        run(1);
    }
    // Presses on the control, moves the pointer by dx, dy from its centre (as it is after the
    // press, which may move it) and lets go.
    void dragBy(const platform::Control& c, int dx, int dy, MouseButton b = MouseButton::Left)
    {
        press(c, b);
        host.movePointer({centreOf(c).x + dx, centreOf(c).y + dy});
        run(5);
        release(b);
    }
    // Drags the volume slider from the start of its track until it stands at position and lets
    // go, as a player does: the release plays its sound and saves the loudness.
    void slideTo(int position)
    {
        const controls::TSlider& s = *ui->volume.Trackbar1;
        const int middle = s.height() / 2;
        host.movePointer(pointIn(s, 1, middle));
        host.press();
        run(1);
        for (int x = 1; x <= s.width() && s.Position() != position; ++x) {
            host.movePointer(pointIn(s, x, middle));
            run(1);
        }
        EXPECT_EQ(s.Position(), position) << "no place on the track gives this position";
        release();
    }
    void run(std::uint32_t ms) { host.runFor(*app, ms); }
    bool runUntil(const std::function<bool()>& goal, std::uint32_t limitMs = 60000)
    {
        return host.runUntil(*app, goal, limitMs);
    }

    // Starts a level and waits until its feed rows are in.
    void startLevel(std::uint32_t limitMs = 3000)
    {
        click(*ui->lifecycle.start);
        ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, limitMs));
    }

    // --- what it shows ---
    // The option choices: difficulty N, M, H, the variant, the level digit, the time switch.
    std::vector<const platform::Control*> choices() const
    {
        return {ui->options.Label9.get(),  ui->options.Label10.get(), ui->options.Label11.get(),
                ui->options.Label15.get(), ui->options.zahl.get(),    ui->options.zeitb.get()};
    }
    // The left edge that centres something this wide in the panel right of the board.
    int panelCentred(int width) const
    {
        const int rightEdge = ui->board.hig->right();
        return rightEdge + (f->clientWidth() - 2 * f->frameBand() - rightEdge - width) / 2;
    }
    // The grey cover's picture is tinted white: every pixel plain grey (a level's tint is not).
    bool coverIsPlainGrey() const { return plainGrey(ui->cover.grau->picture()); }

    // --- what it recorded ---
    static std::string lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }
    // The sounds played since the last clearSounds(), as "name" or "name!" for synchronous ones.
    std::vector<std::string> soundsPlayed() const
    {
        std::vector<std::string> out;
        for (const platform::HeadlessHost::SoundRecord& t : host.sounds()) {
            const std::string n = lower(t.name);
            out.push_back(t.synchronous ? n + "!" : n);
        }
        return out;
    }
    // How often a sound was played since the last clearSounds(), whatever its case.
    int countOf(const std::string& sound) const
    {
        const auto n = host.soundNames();
        const std::string wanted = lower(sound);
        return static_cast<int>(
            std::count_if(n.begin(), n.end(), [&](const std::string& s) { return lower(s) == wanted; }));
    }

    messages::TForm2& form2() { return static_cast<messages::TForm2&>(mw[window::Message::levelDone]); }
    messages::TForm3& form3() { return static_cast<messages::TForm3&>(mw[window::Message::infoError]); }
    messages::TForm4& form4() { return static_cast<messages::TForm4&>(mw[window::Message::timeUp]); }
    messages::HelpWindow& helpWindow() { return static_cast<messages::HelpWindow&>(mw[window::Message::help]); }

    std::filesystem::path dir;
    std::string settingsFolder;
    RecordingHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> f;
    std::optional<window::TestView> ui;
    messages::MessageWindows mw;
};

} // namespace windowtest

namespace windowtest {

// The window built in SetUp, without the message windows, from the settings lines set in a
// test's constructor (none: no file).
class BuiltWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startGame(false, 1);
    }
};

} // namespace windowtest
