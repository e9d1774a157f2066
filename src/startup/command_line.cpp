// The command line and the choice of the zoom factor.
#include "startup/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/os/places.h"
#include "platform/os/services.h"
#include "text/texts.h"

namespace startup {

std::optional<ZoomRequest> parseZoom(std::string_view text)
{
    if (text == "fit") return ZoomRequest{true, 100};
    if (text.ends_with('%')) text.remove_suffix(1);
    int percent = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, percent);
    if (text.empty() || ec != std::errc() || p != end || percent < minZoom || percent > maxZoom) return std::nullopt;
    return ZoomRequest{false, percent};
}

CommandLine parseCommandLine(std::span<const std::string> args)
{
    CommandLine c;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            c.action = CommandLine::Action::Help;
            return c;
        }
        if (a == "--version") {
            c.action = CommandLine::Action::Version;
            return c;
        }
        if (a.starts_with("--zoom=")) {
            c.zoom = parseZoom(std::string_view(a).substr(7));
            if (!c.zoom) {
                c.action = CommandLine::Action::Error;
                c.error = text::fill(text::Id::zoomOutOfRange,
                                     {std::to_string(minZoom), std::to_string(maxZoom), a.substr(7)});
                return c;
            }
            continue;
        }
        c.action = CommandLine::Action::Error;
        c.error = text::fill(text::Id::unknownOption, {a});
        return c;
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
    if (!v) return "kalotta X.X\n";
    return "kalotta " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) +
           "\n";
}

namespace {

int fitPercent(platform::Size workArea, platform::Size window)
{
    if (window.width <= 0 || window.height <= 0) return 100;
    // Integer arithmetic: the zoomed size is rounded as the windows are, so check it.
    int p = int(std::min(100LL * workArea.width / window.width, 100LL * workArea.height / window.height));
    p = std::clamp(p, minZoom, maxZoom);
    return p;
}

int requested(const ZoomRequest& r, platform::Size workArea, platform::Size window)
{
    return r.fit ? fitPercent(workArea, window) : r.percent;
}

} // namespace

int chooseZoom(const std::optional<ZoomRequest>& option, const std::optional<ZoomRequest>& setting, int desktopScale,
               platform::Size workArea, platform::Size window)
{
    if (option) return requested(*option, workArea, window);
    if (setting) return requested(*setting, workArea, window);
    if (desktopScale >= 2 && desktopScale * 100 <= maxZoom && window.width * desktopScale <= workArea.width &&
        window.height * desktopScale <= workArea.height)
        return desktopScale * 100;
    return 100;
}

} // namespace startup
