// The main window's settings: where the file lives, reading it while the window is built,
// setting a key and writing the file after every change, and telling the player when that fails.
#include "window/settings.h"

#include <optional>
#include <string>

#include "flow/settings.h"
#include "platform/application.h"
#include "platform/os/places.h"
#include "text/texts.h"
#include "window/settings_place.h"

namespace window {

namespace {

std::optional<std::string>& folderOverride()
{
    static std::optional<std::string> dir;
    return dir;
}

// The place as decided at the start of the run.
std::optional<flow::SettingsPlace>& decidedPlace()
{
    static std::optional<flow::SettingsPlace> place;
    return place;
}

} // namespace

void setSettingsFolder(std::optional<std::string> exeDir)
{
    folderOverride() = std::move(exeDir);
    decidedPlace().reset();
}

namespace {

// Decided once, by the first to ask (the zoom's look before any window, else the main window):
// a folder that fills up, empties or goes away meanwhile does not move the file in mid-run.
flow::SettingsPlace currentPlace()
{
    if (!decidedPlace()) {
        const std::string dir = folderOverride().value_or(platform::executableDir());
        decidedPlace() =
            flow::settingsPlace(dir, platform::userSettingsFolder(), !platform::installedDataFolder().empty(),
                                platform::systemSettingsFolders());
    }
    return *decidedPlace();
}

} // namespace

std::string readSetting(const std::string& key)
{
    const flow::SettingsPlace place = currentPlace();
    flow::SettingsList list;
    if (list.read(place.readFrom) != flow::SettingsList::ReadResult::Read) return {};
    return list.value(key);
}

void SettingsFile::readSettings()
{
    const flow::SettingsPlace place = currentPlace();
    mrk = place.mrk;
    mrkFolderMayBeMade = place.makeFolder;
    readResult = sl.read(place.readFrom);
    if (place.readFrom != mrk && readResult != flow::SettingsList::ReadResult::Read) {
        // A preset beside an installed program that cannot be read stands in the way of nothing.
        sl.clear();
        readResult = flow::SettingsList::ReadResult::NoFile;
    }
}

bool SettingsFile::unreadable() const
{
    return readResult == flow::SettingsList::ReadResult::Unreadable ||
           readResult == flow::SettingsList::ReadResult::TooLarge;
}

void SettingsFile::dazu(const std::string& Name, const std::string& was)
{
    sl.dazu(Name, was);
    writeSettings();
}

void SettingsFile::writeSettings()
{
    // The change stays in effect and in sl; the next write that succeeds carries it.
    if (!sl.write(mrk, mrkFolderMayBeMade)) hint_.showNote(text::str(text::Id::settingsUnsaved));
}

} // namespace window
