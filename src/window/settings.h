// The main window's settings file: where it lives (decided once a run, see settings_place.h),
// the settings read from it while the window is built, one key set and the file written after
// every change, and a word in the hint line's place when the file cannot be read or written.
#pragma once

#include <string>

#include "flow/settings.h"
#include "window/hint_line.h"

namespace window {

class SettingsFile {
public:
    explicit SettingsFile(HintLine& hint) : hint_(hint) {}

    void readSettings();                                        // sl from the file at mrk
    void dazu(const std::string& Name, const std::string& was); // set key Name in sl, and write
    // The file stood there but could not be read (or was too large): it is left as it is.
    bool unreadable() const;
    void clear() { sl.clear(); } // the clean-up at the end

    const flow::SettingsList& list() const { return sl; }
    // The settings file (empty: none can be written this run), and whether its folder is the
    // user's own, made by the first save.
    const std::string& file() const { return mrk; }
    bool folderMayBeMade() const { return mrkFolderMayBeMade; }

private:
    void writeSettings(); // sl to the file at mrk

    HintLine& hint_;
    std::string mrk;
    bool mrkFolderMayBeMade = false;
    flow::SettingsList sl; // the settings, one line each
    flow::SettingsList::ReadResult readResult = flow::SettingsList::ReadResult::NoFile;
};

} // namespace window
