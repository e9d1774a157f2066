// Files as the game needs them from the operating system: a small file read whole, a file
// replaced so that it is always wholly the old or wholly the new one, and a few questions about
// paths. Paths are UTF-8 text on every system; each implementation converts where it must.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// True for the separator of this system (on Windows both '\' and '/').
bool isPathSeparator(char c);
// The folder part of `path` without its trailing separator: "." when there is none.
std::string folderOf(const std::string& path);
bool isAbsolutePath(const std::string& path);

enum class FileRead {
    Read,       // `bytes` holds the whole file
    Missing,    // nothing there (nor a folder on the way)
    Unreadable, // something there that could not be read, or is no plain file (a folder, a pipe, a device)
    TooLarge,   // a plain file of more than the limit
};
// Reads the plain file at `path` whole, never more than `limit` bytes (a file that grows while it
// is read is still caught by its size), and never waits on a pipe or a device. On Windows, where
// a kill during a replace can leave the new file only under its temporary name, a missing file
// is taken up from the newest complete such leftover of the user's, which moves into its place.
FileRead readWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// What a replacement may do on its way to the file.
struct ReplaceRules {
    // The missing folders of the path itself are made (private to the user); without this a
    // missing folder fails the replacement.
    bool makeFolders = true;
    // A symbolic link leads only to a file that is there, through links of the user's own, to
    // the user's own regular file that its rights let the user write, without execute rights
    // and without the setuid or setgid bit
    // (never to a program, never to another's file); it must also have at most
    // `linkTargetLimit` bytes that this accepts (none: any).
    std::function<bool(std::span<const std::uint8_t> current)> linkTargetAccepted;
    std::size_t linkTargetLimit = std::size_t(1) << 20;
};

// Replaces the file at `path` by one holding `bytes`: a new file of its own name is written
// beside it, made to last on the disk and then put in the old one's place, so that a crash, a
// kill or a full disk at any moment leaves either the old file whole or the new one. The old
// file's access rights stay. A symbolic link stays a link and the file it leads to is replaced,
// as `rules` allow; a link that leads nowhere makes no file. New files of earlier
// replacements there that a crash left behind (this user's, older than a minute) are removed.
// False when no complete new file could be put in place; the old file is then untouched and
// nothing is left beside it.
bool replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, const ReplaceRules& rules = {});

// True when a file can be created in `dir` (tried with a new file of its own name, made
// exclusively so that nothing else in the folder is followed or truncated, and removed again).
bool folderWritable(const std::string& dir);
// True when the folder's access rights let this program create files in it, whether or not the
// disk has room for one now (a full disk or used-up inodes are a passing state, not a place).
bool folderAllowsWriting(const std::string& dir);
bool pathExists(const std::string& path);
bool isPlainFile(const std::string& path);

} // namespace platform
