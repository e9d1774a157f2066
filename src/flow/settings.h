// The settings file "ktmrk": the list of its lines as read (every line kept, known or not, in
// its order), the lookup of a key, setting a key (dazu), writing the list back, and where the
// file lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

// The encoding a file was read in, and is written back in. A new file is Plain (8-bit bytes,
// no byte-order mark).
enum class TextEncoding { Plain, Utf8Bom, Utf16LeBom, Utf16BeBom };

// The game writes a few dozen bytes. A file is read only when it is no larger than this, also
// as it would be written back (in CR LF, with every key the game sets at its longest), so that
// whatever the game writes it reads again; anything else is neither read nor replaced.
constexpr std::size_t maxSettingsFileSize = 1024 * 1024;

class SettingsList {
public:
    enum class ReadResult {
        NoFile,     // nothing there: every key has its default
        Read,       // read whole
        Unreadable, // there, but could not be read: defaults, and the file is not overwritten
        TooLarge,   // larger than maxSettingsFileSize, read or written: the same
    };

    // Replaces the list with the file at `path`.
    ReadResult read(const std::string& path);
    // Replaces the list with the lines of these bytes (byte-order mark and line ends as the
    // file format says).
    void parse(std::span<const std::uint8_t> bytes);
    // The bytes a write produces: every line ended by CR LF, in the list's encoding (and the odd
    // last byte of a UTF-16 file, which is half a character, still at the end).
    std::vector<std::uint8_t> serialize() const;

    // The value of the first line that begins with `key` (letter case ignored) directly followed
    // by "="; empty when there is none.
    std::string value(std::string_view key) const;

    // Sets key `name` to `was`: replaces the first line that begins with name + "=" (letter
    // case matters here), or appends the line.
    void dazu(const std::string& name, const std::string& was);

    // Writes the whole list to `path`, replacing the file: a new file is written and synced
    // beside it and renamed over it, so that the file is always either wholly the old one or
    // wholly the new one. A symbolic link stays a link and its target is replaced that way,
    // never made: a file it leads to is written only when it is there, the link and the file
    // are the user's own, and it reads as a settings file (readsAsSettingsFile) and is no
    // program nor a setuid or setgid file. With
    // `makeFolder` the missing folders of `path` itself are made (the user's own settings
    // folder; never the game's). False when no complete new file could be made (the old one is
    // then untouched and the list kept, so the next successful write includes every change), and
    // always false for a file that was there but could not be read.
    bool write(const std::string& path, bool makeFolder = true) const;

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    TextEncoding encoding() const { return encoding_; }
    bool protectedFile() const { return protected_; }
    void clear();

private:
    std::vector<std::string> lines_; // UTF-16 files are held as UTF-8 (lone surrogates kept)
    TextEncoding encoding_ = TextEncoding::Plain;
    bool protected_ = false;
    bool hasOddByte_ = false; // a UTF-16 file of odd length: its last byte, kept as it is
    std::uint8_t oddByte_ = 0;
};

// The keys as the game reads them (defaults and fallbacks included).
bool readSound(const SettingsList& sl);      // false only for exactly "aus"
int readVariant(const SettingsList& sl);     // 0, 1, 2
int readDifficulty(const SettingsList& sl);  // 0, 1, 2
int readLevelChoice(const SettingsList& sl); // 1, 2, 3
bool readTimeLimit(const SettingsList& sl);  // true only for exactly "1"
int readLoudness(const SettingsList& sl);    // the loudness as written; 55 when empty or no number

// Where the settings file lives.
struct SettingsPlace {
    std::string mrk;         // the file that is written (empty: none can be, the game plays on unsaved)
    std::string readFrom;    // the file read at start (usually mrk)
    bool makeFolder = false; // mrk is in the user's folder, which the first save may make
};
// What a file that the game would write through a link must hold: text lines (no NUL byte
// except in a UTF-16 file with its byte-order mark), every one that is not blank "key=value",
// at least one of them a key of the game's own settings or results; or nothing at all. A
// program, a picture or a system's file is no settings file, whatever a link calls it.
bool readsAsSettingsFile(std::span<const std::uint8_t> bytes);
// exeDir: the executable's folder with its trailing separator. userFolder: the user's own folder
// for the program's settings with its trailing separator (platform::userSettingsFolder), empty
// when the system names none. installed: the program runs installed
// (platform::installedDataFolder); systemFolders: the system's folders of starting settings
// (platform::systemSettingsFolders), each with its trailing separator.
// - Not installed, and the executable's folder allows writing (by its rights: a disk that is
//   full for now does not move the file): the file beside the executable (a game unpacked or
//   built in a folder of its own).
// - Otherwise: userFolder + "ktmrk" (made with its folders by the first save). While that file
//   does not exist yet, the starting settings are read from the first of the system folders that
//   holds a "ktmrk" (installed), or from a file beside the executable (not installed).
// - Without a user folder: an installed game writes nowhere (mrk empty: it plays on unsaved,
//   from its starting settings); one that is not installed keeps the file beside the executable.
// The place is decided once, at the start, and kept for the run.
SettingsPlace settingsPlace(const std::string& exeDir, const std::string& userFolder, bool installed = false,
                            const std::vector<std::string>& systemFolders = {});

// The file `name` in the folder of the settings file `mrk` (either separator); empty for no `mrk`.
std::string besideSettingsFile(const std::string& mrk, std::string_view name);

} // namespace flow
