// Which desktop the program shows on, decided once from the environment: the backend to open,
// the video drivers SDL is to try, and the session a later start looks for.
#pragma once

#include <string>

namespace platform {

enum class Desktop {
    None,    // no display named: nothing to show on
    Windows, // the system's own desktop, always there
    Wayland, // a Wayland session (also SDL's Wayland driver asked for by name)
    X11,     // an X server (also any other SDL driver asked for by name)
    Browser, // a page: the browser's canvas is the screen (SDL shows nothing there)
};

struct DesktopEnvironment {
    bool systemDesktop = false; // the system has a desktop of its own (Windows)
    std::string sdlVideoDriver; // SDL_VIDEODRIVER
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
    bool browser = false;       // the program runs in a page, whatever else is set
};

struct DesktopChoice {
    Desktop desktop = Desktop::None;
    // SDL's video driver asked for by name (SDL_VIDEODRIVER): taken as it is, never replaced.
    bool driverByName = false;
    // What SDL tries, in order ("wayland,x11"): on a Wayland session its own protocol first, not
    // the X11 compatibility server beside it. Empty for None.
    std::string sdlDrivers;
    // Our own Wayland client first (a Wayland session not asked to go through SDL).
    bool ownWaylandClient = false;
};

DesktopChoice chooseDesktop(const DesktopEnvironment& env);

// This process's environment, as the system has it.
DesktopEnvironment desktopEnvironment();

} // namespace platform
