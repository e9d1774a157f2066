// The level kept when the program ended during it: read at the start from the file beside the
// settings file (a file that is not wholly sound is left unused, with a word in the hint line's
// place), written at the end, and emptied as soon as the level it holds has ended.
#pragma once

#include <optional>
#include <string>

#include "flow/saved_level.h"
#include "window/hint_line.h"
#include "window/settings.h"

namespace window {

class SavedLevelFile {
public:
    explicit SavedLevelFile(HintLine& hint) : hint_(hint) {}

    // The level kept last time, if there is a sound one (the settings have been read).
    std::optional<flow::SavedLevel> read(const SettingsFile& settings);
    // The word for a file that could not be used, in the hint line's place.
    void noteUnread();
    bool unread() const { return read_ == flow::SavedLevelRead::damaged || read_ == flow::SavedLevelRead::foreign; }
    // The program ends during this level.
    void keep(const flow::SavedLevel& level);
    // The level the file holds is over (or the program ends without one): the file is emptied,
    // if it holds anything.
    void forget();

private:
    HintLine& hint_;
    std::string path_;
    bool makeFolder_ = false;
    bool holds_ = false; // the file has something in it
    flow::SavedLevelRead read_ = flow::SavedLevelRead::none;
};

} // namespace window
