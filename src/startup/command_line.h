// The program's command line: --help, --version and --zoom, and the zoom factor the game
// starts with (from the command line, the settings or the desktop's own scale).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace startup {

// Smallest and largest zoom factor in percent.
constexpr int minZoom = 25;
constexpr int maxZoom = 400;

// A zoom asked for: a factor in percent, or the largest that fits the work area.
struct ZoomRequest {
    bool fit = false;
    int percent = 100;
    bool operator==(const ZoomRequest&) const = default;
};

// "PERCENT" (an integer from minZoom to maxZoom, a trailing "%" allowed) or "fit"; none for
// anything else.
std::optional<ZoomRequest> parseZoom(std::string_view text);

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    std::optional<ZoomRequest> zoom;
    std::string error; // for Error: what was wrong, one line
};
CommandLine parseCommandLine(std::span<const std::string> args); // without the program name

// What --help prints.
std::string helpText();
// What --version prints: "kalotta " and the version of the executable's own record.
std::string versionText();

// The factor the windows are drawn at, in percent, for a window of `window` pixels:
// - the command line's request, else the settings' (fit: the largest factor at which the
//   window fits `workArea`, within minZoom and maxZoom);
// - otherwise the desktop's integer scale (2 or more) if the window fits the work area at it;
// - otherwise 100.
int chooseZoom(const std::optional<ZoomRequest>& option, const std::optional<ZoomRequest>& setting, int desktopScale,
               platform::Size workArea, platform::Size window);

} // namespace startup
