// The desktop's troubles in words: the entry's, or plain English.
#include "platform/desktop_trouble.h"

#include <atomic>

namespace platform {

namespace {

// Read on the start's watcher thread too, when a display does not answer.
std::atomic<DesktopTroubleWords> wordsSet{nullptr};

// What `first` and `second` hold depends on the trouble: a reason, a driver or a display name in
// `first`, and the seconds waited in `second`, which only the three silent cases use. For
// waylandSilent, "wayland-0" and "10" end in: does not answer (waited 10 s).
std::string english(DesktopTrouble trouble, const std::string& first, const std::string& second)
{
    switch (trouble) {
    case DesktopTrouble::noDisplayNamed: return "cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    case DesktopTrouble::displayRefused: return "cannot open the display: " + first;
    case DesktopTrouble::onlyDriver:
        return "cannot open the display (only the " + first + " video driver is available)";
    case DesktopTrouble::noScreen: return "cannot open the display: it has no screen";
    case DesktopTrouble::noCompositor: return "cannot open the display: no Wayland compositor answers at " + first;
    case DesktopTrouble::compositorBrokeOff:
        return "cannot open the display: the Wayland compositor broke off the connection";
    case DesktopTrouble::compositorLacks: return "cannot open the display: the Wayland compositor lacks" + first;
    case DesktopTrouble::outOfResources: return "cannot open the display: out of resources";
    case DesktopTrouble::waylandSilent:
        return "the Wayland display \"" + first + "\" does not answer (waited " + second + " s)";
    case DesktopTrouble::x11Silent: return "the display \"" + first + "\" does not answer (waited " + second + " s)";
    case DesktopTrouble::driverSilent:
        return "the display of the video driver \"" + first + "\" does not answer (waited " + second + " s)";
    case DesktopTrouble::connectionLost: return "the connection to the Wayland compositor was lost: " + first;
    case DesktopTrouble::noBackend: return "this build has no backend for the desktop it runs on";
    case DesktopTrouble::requestRefused: return "the display refused a request (" + first + "); the game plays on";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator has no text.
    return "cannot open the display";
}

} // namespace

// Passing null brings the English texts back. The function may be called on another thread than
// the one that set it, so it must not depend on state that belongs to one thread.
void setDesktopTroubleWords(DesktopTroubleWords words) { wordsSet = words; }

std::string desktopTroubleText(DesktopTrouble trouble, const std::string& first, const std::string& second)
{
    // Loaded once, so the test and the call use the same pointer even if another thread sets new
    // words in between.
    const DesktopTroubleWords words = wordsSet.load();
    return words ? words(trouble, first, second) : english(trouble, first, second);
}

} // namespace platform
