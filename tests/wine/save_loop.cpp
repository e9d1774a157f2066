// A program that saves the settings file over and over as the game does (flow::SettingsList,
// through the platform's replacement), for the kill tests under Wine (wine_save_kill.sh). Each
// save writes generation N: the lines "Gen=N", "ZeileI=N", "Ende=N" and a key of the game's, so that a check can tell
// a whole file from a broken one. At its start it reads the file as the game does (which may take
// up a complete new file that a kill left beside a missing one) and says what it found.
//   save_loop PATH            read, then save generation after generation until killed
//   save_loop PATH once       read, save one generation, end
//   save_loop PATH read       read only
//   save_loop DIR writable    whether the folder DIR allows writing ("yes"/"no")
#include <cstdio>
#include <string>

#include "flow/settings.h"
#include "platform/os/files.h"

namespace {

constexpr int lineCount = 30;

void setGeneration(flow::SettingsList& sl, long n)
{
    const std::string v = std::to_string(n);
    sl.dazu("Gen", v);
    for (int i = 0; i < lineCount; ++i) sl.dazu("Zeile" + std::to_string(i), v);
    sl.dazu("Ende", v);
    // One of the game's own keys, so that the file reads as the game's (a leftover of it may go).
    sl.dazu("Laut", "55");
}

// The generation a whole file holds; -1 for a broken one.
long wholeGeneration(const flow::SettingsList& read)
{
    const std::string v = read.value("Gen");
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return -1;
    flow::SettingsList expected;
    setGeneration(expected, std::stol(v));
    return read.lines() == expected.lines() ? std::stol(v) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::string path = argv[1];
    const std::string mode = argc > 2 ? argv[2] : "loop";
    if (mode == "writable") {
        std::printf("%s\n", platform::folderAllowsWriting(path) ? "yes" : "no");
        return 0;
    }
    flow::SettingsList sl;
    long n = 0;
    switch (sl.read(path)) {
    case flow::SettingsList::ReadResult::NoFile: std::printf("read missing\n"); break;
    case flow::SettingsList::ReadResult::Read:
        n = wholeGeneration(sl);
        if (n < 0) {
            std::printf("read broken\n");
            n = 0;
        } else {
            std::printf("read %ld\n", n);
        }
        break;
    default: std::printf("read unreadable\n"); return 1;
    }
    std::fflush(stdout);
    if (mode == "read") return 0;
    for (bool first = true;; first = false) {
        setGeneration(sl, ++n);
        if (!sl.write(path)) {
            std::printf("save %ld failed\n", n);
            return 1;
        }
        if (first) {
            // The sign for the killer that saves are under way.
            std::printf("saved %ld\n", n);
            std::fflush(stdout);
        }
        if (mode == "once") return 0;
    }
}
