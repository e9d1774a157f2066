// A whole game on the headless backend, played the way a player would: pointer moves and
// clicks on the controls where they stand, time passing on the virtual clock, and the
// sounds, windows and settings file looked at afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "flow/tabellen.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "platform/timer.h"
#include "rules/spielstand.h"
#include "rules/tables.h"
#include "startup/level_done_window.h"
#include "startup/info_error_window.h"
#include "startup/time_up_window.h"
#include "startup/message_windows.h"
#include "window/main_window.h"
#include "window/settings_place.h"
#include "window/test_view.h"

namespace flowtest {

using platform::MouseButton;

class Partie : public ::testing::Test {
protected:
    void SetUp() override {
        assets::registerAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names carry a slash
        dir = std::filesystem::temp_directory_path() /
              ("kalotta-flow-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeSettings(vorher);
        window::setSettingsFolder(dir.string() + "/");
        app = std::make_unique<platform::Application>(host);
        app->setTitle("Kalotta");
        f = std::make_unique<window::TForm1>();
        ui.emplace(*f);
        f->setCaption(std::string(window::MyCaption));
        mw = startup::createMessageWindows(*f);
        f->show();
        laufen(50);
        host.clearSounds();
    }

    void TearDown() override {
        mw = {};
        ui.reset();
        f.reset();
        app.reset();
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(dir);
    }

    // Lines of the settings file before the game starts (set in a test's constructor).
    std::vector<std::string> vorher;

    void writeSettings(const std::vector<std::string>& zeilen) {
        if (zeilen.empty()) return;
        std::ofstream o(dir / "ktmrk", std::ios::binary);
        for (const auto& z : zeilen) o << z << "\r\n";
    }
    std::string einstellungen() const {
        std::ifstream i(dir / "ktmrk", std::ios::binary);
        std::stringstream s;
        s << i.rdbuf();
        return s.str();
    }

    // --- the player ---
    platform::Point mitte(const platform::Control& c) const {
        const platform::Point o = c.originInForm();
        const platform::Form& w = c.form();
        return {w.left() + o.x + c.width() / 2, w.top() + o.y + c.height() / 2};
    }
    void klick(const platform::Control& c, MouseButton b = MouseButton::Left) {
        host.click(mitte(c), b);
        laufen(1);
    }
    // A click at a later moment of the virtual clock, performed inside whatever waits then.
    void klickBei(const platform::Control& c, std::uint32_t at, MouseButton b = MouseButton::Left) {
        host.click(mitte(c), b, at);
    }
    void drueck(const platform::Control& c, MouseButton b = MouseButton::Left) {
        host.movePointer(mitte(c));
        host.press(b);
        laufen(1);
    }
    void loslassen(MouseButton b = MouseButton::Left) {
        host.release(b);
        laufen(1);
    }
    void laufen(std::uint32_t ms) { host.runFor(*app, ms); }
    bool bis(const std::function<bool()>& ziel, std::uint32_t grenze = 60000) {
        return host.runUntil(*app, ziel, grenze);
    }

    // Start a level and let its feed rows slide in.
    void starten() {
        klick(*ui->start);
        ASSERT_TRUE(bis([&] { return ui->stand.frei; }, 2000));
    }

    // A column whose shot from above explodes (or lands, with explodiert false).
    int spalteOben(bool explodiert) const {
        for (int w = 0; w < rules::spalten; ++w) {
            if (ui->stand.gitter[0][w] == rules::leer) continue;
            const rules::Treffer t = ui->spiel.findo(w);
            if (t.gefunden && t.exp == explodiert) return w;
        }
        return -1;
    }
    // Fires the launcher above column w (moving onto it arms it).
    void schuss(int w) { klick(*ui->federo[static_cast<std::size_t>(w)]); }
    // Clears the running level with one explosion and waits for the level-done window.
    void levelMitEinerExplosionBeenden() {
        ui->stand.pkt = 1;
        const int knallt = spalteOben(true);
        ASSERT_GE(knallt, 0);
        schuss(knallt);
        ASSERT_TRUE(bis([&] { return form2().visible(); }, 5000));
    }
    void schussZuEnde() { ASSERT_TRUE(bis([&] { return ui->stand.frei || !ui->stand.lauf; }, 10000)); }

    int anzahl(const std::string& sound) const {
        const auto n = host.soundNames();
        return static_cast<int>(std::count_if(n.begin(), n.end(), [&](const std::string& s) {
            return s.size() == sound.size() &&
                   std::equal(s.begin(), s.end(), sound.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        }));
    }
    bool brettLeer() const {
        for (const auto& zeile : ui->stand.gitter)
            for (auto v : zeile)
                if (v != rules::leer) return false;
        return true;
    }
    static bool hatFarbe(const platform::Bitmap& b, platform::Color c) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == c) return true;
        return false;
    }
    startup::TForm2& form2() { return static_cast<startup::TForm2&>(*mw.Form2); }
    startup::TForm3& form3() { return static_cast<startup::TForm3&>(*mw.Form3); }
    startup::TForm4& form4() { return static_cast<startup::TForm4&>(*mw.Form4); }

    std::filesystem::path dir;
    platform::HeadlessHost host;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<window::TForm1> f;
    std::optional<window::TestView> ui;
    startup::MessageWindows mw;
};

} // namespace flowtest
