// A level left running when the program ended, kept in a small file of its own beside the
// settings file so that the next start shows it as it was. The format is ours: a version line,
// one value a line in a fixed order, the board row by row, and a checksum over all of it. A file
// that is not wholly sound is not read at all: a level half restored would be a different game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace flow {

// The file's name, beside the settings file "ktmrk".
inline constexpr std::string_view savedLevelFileName = "ktspiel";
// The file for the settings file at `mrk`; none (empty) where the settings have none.
std::string savedLevelPath(const std::string& mrk);

// Everything a level in play is made of besides its window: the choices it was started with,
// its position, its clock.
struct SavedLevel {
    int varianz = 0; // 0 to 2
    int grad = 0;    // 0 to 2
    int level = 1;   // 1 to rules::maxlevel
    rules::Position position;
    bool zeitein = false;   // against the time limit
    std::int32_t zeit = 0;  // seconds left of it (1 up to the limit); without one the limit itself
    std::uint32_t diff = 0; // seconds played without a limit
    bool aided = false;     // a shot was taken back: no record
    bool operator==(const SavedLevel&) const = default;
};

enum class SavedLevelRead {
    none,    // no file, or an empty one (the level it held has ended)
    read,    // a level, every value in range
    damaged, // ours, but cut short, changed or out of range
    foreign, // not ours (or of a later version)
};

// The file's text for the level.
std::string serializeLevel(const SavedLevel& l);
// The level in `text`; `out` is set only when the result is `read`.
SavedLevelRead parseLevel(std::string_view text, SavedLevel& out);

// The files themselves. Written the way the settings are (wholly the old or wholly the new
// file); a level that ends leaves the file empty.
SavedLevelRead readSavedLevel(const std::string& path, SavedLevel& out);
bool writeSavedLevel(const std::string& path, const SavedLevel& l, bool makeFolder);
bool emptySavedLevel(const std::string& path, bool makeFolder);

} // namespace flow
