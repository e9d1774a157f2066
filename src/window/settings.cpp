// The main window's settings: where the file lives, reading it while the window is built,
// setting a key and writing the file after every change, and telling the player when that fails.
#include <cstdlib>
#include <optional>
#include <string>

#include "flow/settings.h"
#include "platform/application.h"
#include "platform/services.h"
#include "window/main_window.h"
#include "window/settings_place.h"

namespace window {

namespace {

std::optional<std::string>& folderOverride()
{
    static std::optional<std::string> dir;
    return dir;
}

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

void setSettingsFolder(std::optional<std::string> exeDir) { folderOverride() = std::move(exeDir); }

void TForm1::showNote(const std::string& text)
{
    Label3->setCaption(text);
    Label3->setLeft(rightPanelLeft(Label3->width()));
}

void TForm1::readSettings()
{
    const std::string dir = folderOverride().value_or(platform::executableDir());
    const flow::SettingsPlace place = flow::settingsPlace(dir, env("XDG_CONFIG_HOME"), env("HOME"));
    mrk = place.mrk;
    readResult = sl.read(place.readFrom);
    if (place.readFrom != mrk && readResult != flow::SettingsList::ReadResult::Read) {
        // A preset beside an installed program that cannot be read stands in the way of nothing.
        sl.clear();
        readResult = flow::SettingsList::ReadResult::NoFile;
    }
    stand.ton = flow::readTon(sl);
}

void TForm1::readOptions()
{
    stand.varianz = flow::readVarianz(sl);
    makevarianz(-1);
    stand.grad = std::uint8_t(flow::readGrad(sl));
    stand.level = std::uint8_t(flow::readLevel(sl));
    makepunkte();
    stand.zeitein = flow::readZeit(sl);
    tpos = flow::readLaut(sl);
    // The hint line is empty by now; a file we had to leave alone is worth a word.
    if (readResult == flow::SettingsList::ReadResult::Unreadable ||
        readResult == flow::SettingsList::ReadResult::TooLarge) {
        showNote("Einstellungen konnten nicht gelesen werden");
    }
}

void TForm1::dazu(const std::string& Name, const std::string& was)
{
    sl.dazu(Name, was);
    writeSettings();
}

void TForm1::writeSettings()
{
    // The change stays in effect and in sl; the next write that succeeds carries it.
    if (!sl.write(mrk)) showNote("Einstellungen konnten nicht gespeichert werden");
}

} // namespace window
