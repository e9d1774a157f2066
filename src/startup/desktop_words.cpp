// What keeps the desktop from the game, in the game's own words.
#include "startup/desktop_words.h"

#include "text/texts.h"

namespace startup {

// Maps each reason a desktop could not be opened to an entry of the text table and fills in the
// two strings that came with it.
std::string desktopTroubleWords(platform::DesktopTrouble trouble, const std::string& first, const std::string& second)
{
    using T = platform::DesktopTrouble;
    using text::Id;
    // Both strings go to every text, in this order, so a placeholder's position decides which one
    // it shows.
    const auto said = [&](Id id) { return text::fill(id, {first, second}); };
    switch (trouble) {
    case T::noDisplayNamed: return said(Id::displayNotNamed);
    case T::displayRefused: return said(Id::displayRefused);
    case T::onlyDriver: return said(Id::displayOnlyDriver);
    case T::noScreen: return said(Id::displayNoScreen);
    case T::noCompositor: return said(Id::displayNoCompositor);
    case T::compositorBrokeOff: return said(Id::displayCompositorBrokeOff);
    case T::compositorLacks: return said(Id::displayCompositorLacks);
    case T::outOfResources: return said(Id::displayOutOfResources);
    case T::waylandSilent: return said(Id::displayWaylandSilent);
    case T::x11Silent: return said(Id::displayX11Silent);
    case T::driverSilent: return said(Id::displayDriverSilent);
    case T::connectionLost: return said(Id::displayConnectionLost);
    case T::noBackend: return said(Id::displayNoBackend);
    case T::requestRefused: return said(Id::displayRequestRefused);
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new enumerator lacks its case.
    return said(Id::displayRefused);
}

} // namespace startup
