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

// The game writes a few dozen bytes; anything larger than this is not read and not replaced.
constexpr std::size_t maxSettingsFileSize = 1024 * 1024;

class SettingsList {
public:
    enum class ReadResult {
        NoFile,     // nothing there: every key has its default
        Read,       // read whole
        Unreadable, // there, but could not be read: defaults, and the file is not overwritten
        TooLarge,   // larger than maxSettingsFileSize: the same
    };

    // Replaces the list with the file at `path`.
    ReadResult read(const std::string& path);
    // Replaces the list with the lines of these bytes (byte-order mark and line ends as the
    // file format says).
    void parse(std::span<const std::uint8_t> bytes);
    // The bytes a write produces: every line ended by CR LF, in the list's encoding.
    std::vector<std::uint8_t> serialize() const;

    // The value of the first line that begins with `key` (letter case ignored) directly followed
    // by "="; empty when there is none.
    std::string value(std::string_view key) const;

    // Sets key `name` to `was`: replaces the first line that begins with name + "=" (letter
    // case matters here), or appends the line.
    void dazu(const std::string& name, const std::string& was);

    // Writes the whole list to `path`, replacing the file. False on failure (the list is kept,
    // so the next successful write includes every change), and always false for a file that was
    // there but could not be read, so that it is never replaced by a partial list.
    bool write(const std::string& path) const;

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    TextEncoding encoding() const { return encoding_; }
    bool protectedFile() const { return protected_; }
    void clear();

private:
    std::vector<std::string> lines_; // UTF-16 files are held as UTF-8 (lone surrogates kept)
    TextEncoding encoding_ = TextEncoding::Plain;
    bool protected_ = false;
};

// The keys as the game reads them (defaults and fallbacks included).
bool readTon(const SettingsList& sl);     // false only for exactly "aus"
int readVarianz(const SettingsList& sl);  // 0, 1, 2
int readGrad(const SettingsList& sl);     // 0, 1, 2
int readLevel(const SettingsList& sl);    // 1, 2, 3
bool readZeit(const SettingsList& sl);    // true only for exactly "1"
int readLaut(const SettingsList& sl);     // the loudness as written; 55 when empty or no number

// Where the settings file lives.
struct SettingsPlace {
    std::string mrk;      // the file that is written
    std::string readFrom; // the file read at start (usually mrk)
};
// exeDir: the executable's folder with its trailing separator. xdgConfigHome and home: the
// environment's values (empty when unset).
// - The executable's folder can be written: the file beside the executable.
// - Otherwise: <config>/kalotta/ktmrk, with <config> = $XDG_CONFIG_HOME when it is an absolute
//   path, else $HOME/.config. While that file does not exist yet, a file beside the executable
//   is read (a preset shipped with the program). Without a usable config folder: beside the
//   executable (saving will fail and say so).
SettingsPlace settingsPlace(const std::string& exeDir, const std::string& xdgConfigHome,
                            const std::string& home);
// True when a file can be created in `dir` (tried, and removed again).
bool folderWritable(const std::string& dir);

} // namespace flow
