// The desktop's troubles reach the user in the game's own words, with what the backend named.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop_trouble.h"
#include "startup/desktop_words.h"
#include "text/texts.h"

namespace {

using platform::DesktopTrouble;
using text::Id;

// Checks the wording of desktop troubles at two levels. The first test calls the translating
// function directly and compares its result with the filled text of the paired id. The second
// installs that function as a hook in the platform code and asks there instead. The hook outlasts
// a single call, so the second test depends on its order of steps.
TEST(DesktopTroubleWords, EachTroubleHasItsTextWithWhatTheBackendNamed)
{
    struct Case {
        DesktopTrouble trouble;
        Id text;
    };
    const Case cases[] = {
        {DesktopTrouble::noDisplayNamed, Id::displayNotNamed},
        {DesktopTrouble::displayRefused, Id::displayRefused},
        {DesktopTrouble::onlyDriver, Id::displayOnlyDriver},
        {DesktopTrouble::noScreen, Id::displayNoScreen},
        {DesktopTrouble::noCompositor, Id::displayNoCompositor},
        {DesktopTrouble::compositorBrokeOff, Id::displayCompositorBrokeOff},
        {DesktopTrouble::compositorLacks, Id::displayCompositorLacks},
        {DesktopTrouble::outOfResources, Id::displayOutOfResources},
        {DesktopTrouble::waylandSilent, Id::displayWaylandSilent},
        {DesktopTrouble::x11Silent, Id::displayX11Silent},
        {DesktopTrouble::driverSilent, Id::displayDriverSilent},
        {DesktopTrouble::connectionLost, Id::displayConnectionLost},
        {DesktopTrouble::noBackend, Id::displayNoBackend},
        {DesktopTrouble::requestRefused, Id::displayRequestRefused},
    };
    for (const Case& c : cases) {
        const std::string said = startup::desktopTroubleWords(c.trouble, "wayland-7", "5");
        EXPECT_EQ(said, text::fill(c.text, {"wayland-7", "5"}));
        const std::string_view table = text::get(c.text);
        // Comparing with fill alone would still pass if fill left its placeholders standing, so
        // the value itself is looked for, but only where the raw text has a place for it.
        if (table.find("{1}") != std::string_view::npos) {
            EXPECT_NE(said.find("wayland-7"), std::string::npos) << said;
        }
        if (table.find("{2}") != std::string_view::npos) {
            // The argument is the bare number "5"; the unit has to come from the text, directly
            // after {2}.
            EXPECT_NE(said.find("5 s"), std::string::npos) << said;
        }
    }
}

TEST(DesktopTroubleWords, TheBackendsUseTheWordsOnceSet)
{
    // Holds only while no words are installed, so it comes before the hook is set.
    EXPECT_EQ(platform::desktopTroubleText(DesktopTrouble::noScreen), "cannot open the display: it has no screen");
    platform::setDesktopTroubleWords(&startup::desktopTroubleWords);
    EXPECT_EQ(platform::desktopTroubleText(DesktopTrouble::x11Silent, ":3", "5"),
              text::fill(Id::displayX11Silent, {":3", "5"}));
    // Left installed, the hook would make the first expectation fail when the test is repeated in
    // the same process.
    platform::setDesktopTroubleWords(nullptr);
}

} // namespace
