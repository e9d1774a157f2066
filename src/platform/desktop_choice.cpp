// The one decision which desktop to open.
#include "platform/desktop_choice.h"

#include "platform/os/places.h"
#include "platform/os/services.h"

namespace platform {

// The first match wins: browser, a driver named by the user, the system's own desktop, Wayland,
// then X11. With nothing set, the result stays Desktop::None with an empty driver list.
DesktopChoice chooseDesktop(const DesktopEnvironment& env)
{
    DesktopChoice c;
    if (env.browser) {
        c.desktop = Desktop::Browser;
        return c;
    }
    if (!env.sdlVideoDriver.empty()) {
        c.driverByName = true;
        c.sdlDrivers = env.sdlVideoDriver;
        // Only the start of the value counts: "wayland,x11" gives Wayland, "x11,wayland" gives
        // X11. ownWaylandClient stays false here, so a named driver goes through SDL.
        c.desktop = env.systemDesktop                           ? Desktop::Windows
                    : env.sdlVideoDriver.starts_with("wayland") ? Desktop::Wayland
                                                                : Desktop::X11;
        return c;
    }
    if (env.systemDesktop) {
        c.desktop = Desktop::Windows;
        c.sdlDrivers = "windows"; // SDL's own driver for it
        return c;
    }
    if (!env.waylandDisplay.empty()) {
        c.desktop = Desktop::Wayland;
        c.ownWaylandClient = true;
        // X11 is offered as a second try only when DISPLAY names a server.
        c.sdlDrivers = env.x11Display.empty() ? "wayland" : "wayland,x11";
        return c;
    }
    if (!env.x11Display.empty()) {
        c.desktop = Desktop::X11;
        c.sdlDrivers = "x11";
    }
    return c;
}

DesktopEnvironment desktopEnvironment()
{
    DesktopEnvironment e;
    e.systemDesktop = systemHasOwnDesktop();
    e.sdlVideoDriver = environmentValue("SDL_VIDEODRIVER");
    e.waylandDisplay = environmentValue("WAYLAND_DISPLAY");
    e.x11Display = environmentValue("DISPLAY");
    e.browser = systemIsBrowser();
    return e;
}

} // namespace platform
