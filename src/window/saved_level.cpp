// The saved level's file on the main window.
#include "window/saved_level.h"

#include "text/texts.h"

namespace window {

std::optional<flow::SavedLevel> SavedLevelFile::read(const SettingsFile& settings)
{
    path_ = flow::savedLevelPath(settings.file());
    makeFolder_ = settings.folderMayBeMade();
    flow::SavedLevel level;
    read_ = flow::readSavedLevel(path_, level);
    holds_ = read_ != flow::SavedLevelRead::none;
    if (read_ != flow::SavedLevelRead::read) return std::nullopt;
    return level;
}

void SavedLevelFile::noteUnread() { hint_.showNote(text::str(text::Id::savedLevelUnreadable)); }

void SavedLevelFile::keep(const flow::SavedLevel& level)
{
    if (flow::writeSavedLevel(path_, level, makeFolder_)) holds_ = true;
}

void SavedLevelFile::forget()
{
    // A file we did not write and could not read is ours by its name alone: emptied all the same,
    // so that its word is said once.
    if (holds_ && flow::emptySavedLevel(path_, makeFolder_)) holds_ = false;
}

} // namespace window
