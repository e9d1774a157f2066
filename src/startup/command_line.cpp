// The command line and the choice of the zoom factor.
#include "startup/command_line.h"

#include <algorithm>

#include "platform/os/places.h"
#include "platform/os/services.h"
#include "text/texts.h"

namespace startup {

namespace {

// Turns the arguments into one CommandLine value, builds the help and version texts, and settles
// the starting zoom. Nothing here prints or exits: parseCommandLine reports through the action
// field and, for an error, its text. A zoom request it stores has the form chooseZoom takes as its
// option, which outranks the setting, which in turn outranks the desktop's scale.
std::string zoomError(const std::string& value)
{
    return text::fill(text::Id::zoomOutOfRange, {std::to_string(minZoom), std::to_string(maxZoom), value});
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string> args)
{
    CommandLine c;
    auto error = [&c](std::string text) {
        c.action = CommandLine::Action::Error;
        c.error = std::move(text);
        return c;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help and version return at once, so later arguments go unchecked: "--help --foo" gives
        // Help, "--foo --help" an error.
        if (a == "--help" || a == "-h") {
            c.action = CommandLine::Action::Help;
            return c;
        }
        if (a == "--version") {
            c.action = CommandLine::Action::Version;
            return c;
        }
        if (a == "--zoom" || a.starts_with("--zoom=")) {
            std::string value;
            if (a == "--zoom") {
                if (i + 1 >= args.size()) return error(text::str(text::Id::zoomWithoutValue));
                // Stepping i here keeps the loop from reading the value as an option of its own.
                value = args[++i];
            } else {
                value = a.substr(7);
            }
            // A repeated --zoom overwrites the earlier request, so the last one counts.
            c.zoom = parseZoom(value);
            if (!c.zoom) return error(zoomError(value));
            continue;
        }
        return error(text::fill(text::Id::unknownOption, {a}));
    }
    return c;
}

std::string helpText()
{
    return text::fill(text::Id::commandLineHelp, {std::to_string(minZoom), std::to_string(maxZoom)});
}

std::string versionText()
{
    const auto v = platform::readFileVersion(platform::executablePath());
    const std::string version =
        v ? std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) : "X.X";
    return "kalotta " + version + "\n" + std::string(text::get(text::Id::copyright)) + "\n" +
           std::string(text::get(text::Id::versionLicence));
}

ZoomChoice chooseZoom(const std::optional<ZoomRequest>& option, const std::optional<ZoomRequest>& setting,
                      int desktopScale, platform::Size workArea, platform::Size window,
                      std::optional<platform::Size> screen)
{
    const flow::Extent area{workArea.width, workArea.height};
    const flow::Extent win{window.width, window.height};
    const int fitted = flow::fitPercent(area, win);
    if (option && option->fit) return ZoomChoice{fitted, false};
    if (option) {
        const platform::Size s = screen.value_or(workArea);
        // An explicit factor is measured against the screen, the fitted one against the work area.
        // With fitted 150, a request for 200 that the screen cannot hold yields 150 with
        // notFitting 200. If even the fitted factor fails, the request stands.
        if (flow::fitsAt(option->percent, win, {s.width, s.height}) || !flow::fitsAt(fitted, win, area))
            return ZoomChoice{option->percent, true};
        // The factor asked for cannot be shown here: the largest one that can, said so.
        return ZoomChoice{fitted, false, option->percent};
    }
    // Where the window fits at no factor, the start-up error window says so at its own size.
    const int largest = flow::fitsAt(fitted, win, area) ? fitted : 100;
    if (setting) return ZoomChoice{setting->fit ? largest : std::min(setting->percent, largest), false};
    // A scale whose percentage exceeds maxZoom is skipped, not cut down to it.
    if (desktopScale >= 2 && desktopScale * 100 <= maxZoom && flow::fitsAt(desktopScale * 100, win, area))
        return ZoomChoice{desktopScale * 100, false};
    return ZoomChoice{flow::fitsAt(100, win, area) ? 100 : largest, false};
}

} // namespace startup
