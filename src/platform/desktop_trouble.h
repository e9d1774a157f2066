// What can keep a desktop from the program, and the words its user reads for it. The backends
// name the trouble; the program's entry gives the words (its text table) before it opens a
// desktop. Without them the words are plain English, for the tools and tests that use a
// backend alone.
#pragma once

#include <string>

namespace platform {

enum class DesktopTrouble {
    noDisplayNamed,     // neither DISPLAY nor WAYLAND_DISPLAY is set
    displayRefused,     // the display cannot be opened; first: the system's reason
    onlyDriver,         // only SDL's video driver `first` is there, no real desktop
    noScreen,           // the display has no screen
    noCompositor,       // no Wayland compositor answers at `first`
    compositorBrokeOff, // the compositor broke off the connection during the start
    compositorLacks,    // the compositor lacks the interfaces `first` (each after a space)
    outOfResources,     // the system gave too little for the start
    waylandSilent,      // the Wayland display `first` does not answer; `second`: seconds waited
    x11Silent,          // the X display `first` does not answer; `second`: seconds waited
    driverSilent,       // the display of SDL's video driver `first` does not answer; `second`: seconds
    connectionLost,     // the connection to the Wayland compositor was lost; first: the system's reason
    noBackend,          // this build has no backend for the desktop it runs on
    requestRefused,     // the display refused a request and the game plays on; first: the error and the request
};

using DesktopTroubleWords = std::string (*)(DesktopTrouble trouble, const std::string& first,
                                            const std::string& second);

// The words from now on (the program's entry sets them once, before any desktop is opened).
void setDesktopTroubleWords(DesktopTroubleWords words);

// The trouble in the words set (plain English when none are), without the program's name.
std::string desktopTroubleText(DesktopTrouble trouble, const std::string& first = {}, const std::string& second = {});

} // namespace platform
