// The program's command line: --help, --version and --zoom, and the zoom factor the game
// starts with (from the command line, the settings or the desktop's own scale).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "flow/zoom.h"
#include "platform/geometry.h"

namespace startup {

using flow::maxZoom;
using flow::minZoom;
using flow::parseZoom;
using flow::ZoomRequest;

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    std::optional<ZoomRequest> zoom;
    std::string error; // for Error: what was wrong, one line
};
// Options: --help (-h), --version, --zoom=VALUE and --zoom VALUE.
CommandLine parseCommandLine(std::span<const std::string> args); // without the program name

// What --help prints (German, like the game): the options and the keys.
std::string helpText();
// What --version prints, in the GNU form: "kalotta " and the version of the executable's own
// record, then the copyright line and the licence lines.
std::string versionText();

// The factor the game starts with, and whether the player asked for exactly that factor.
struct ZoomChoice {
    int percent = 100;
    bool explicitPercent = false; // the command line named this factor (not "fit")
    int notFitting = 0;           // the command line's factor, which the screen could not hold (0: none)
    bool operator==(const ZoomChoice&) const = default;
};

// The factor the windows are drawn at, in percent, for a window of `window` pixels:
// - the command line's request (fit: the largest factor at which the window fits `workArea`,
//   within minZoom and maxZoom); a factor at which the window does not fit `screen` (none
//   given: the work area) is replaced by the fitted one (notFitting tells it), unless the
//   window fits the work area at no factor at all (the screen check then says so);
// - otherwise the settings' request, but no larger than the largest factor that fits;
// - otherwise the desktop's integer scale (2 or more) if the window fits the work area at it;
// - otherwise 100, or the fitted factor where the window does not fit at 100 %.
ZoomChoice chooseZoom(const std::optional<ZoomRequest>& option, const std::optional<ZoomRequest>& setting,
                      int desktopScale, platform::Size workArea, platform::Size window,
                      std::optional<platform::Size> screen = std::nullopt);

} // namespace startup
