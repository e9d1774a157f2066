// The one decision which desktop to open, over the environments a start meets.
#include "platform/desktop_choice.h"

#include <gtest/gtest.h>

#include <string>

using platform::chooseDesktop;
using platform::Desktop;
using platform::DesktopEnvironment;

namespace {

struct Case {
    const char* what;
    DesktopEnvironment env;
    Desktop desktop;
    bool byName;
    std::string drivers;
    bool ownClient;
};

TEST(DesktopChoice, FromTheEnvironment)
{
    const Case cases[] = {
        {"nothing named", {false, "", "", ""}, Desktop::None, false, "", false},
        {"an X server", {false, "", "", ":0"}, Desktop::X11, false, "x11", false},
        {"a Wayland session", {false, "", "wayland-1", ""}, Desktop::Wayland, false, "wayland", true},
        // Its own protocol first, not the X11 compatibility server beside it.
        {"Wayland with Xwayland", {false, "", "wayland-0", ":1"}, Desktop::Wayland, false, "wayland,x11", true},
        // A driver asked for by name is SDL's, taken as it is: our own client is not tried.
        {"SDL's Wayland by name", {false, "wayland", "wayland-0", ":1"}, Desktop::Wayland, true, "wayland", false},
        {"X11 by name on Wayland", {false, "x11", "wayland-0", ":1"}, Desktop::X11, true, "x11", false},
        {"another driver by name", {false, "offscreen", "", ""}, Desktop::X11, true, "offscreen", false},
        {"Windows", {true, "", "", ""}, Desktop::Windows, false, "windows", false},
        // Variables left from elsewhere name no display there.
        {"Windows with stray variables", {true, "", "wayland-0", ":0"}, Desktop::Windows, false, "windows", false},
        {"Windows, a driver by name", {true, "windows", "", ""}, Desktop::Windows, true, "windows", false},
        // A page has no SDL desktop, whatever the environment says.
        {"a page", {true, "", "", "", true}, Desktop::Browser, false, "", false},
        {"a page with variables set", {true, "x11", "wayland-0", ":0", true}, Desktop::Browser, false, "", false},
    };
    for (const Case& c : cases) {
        const platform::DesktopChoice got = chooseDesktop(c.env);
        EXPECT_EQ(got.desktop, c.desktop) << c.what;
        EXPECT_EQ(got.driverByName, c.byName) << c.what;
        EXPECT_EQ(got.sdlDrivers, c.drivers) << c.what;
        EXPECT_EQ(got.ownWaylandClient, c.ownClient) << c.what;
    }
}

} // namespace
