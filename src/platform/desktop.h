// The real desktop as the program opens it: on a Wayland session our own Wayland client (when
// built with it), otherwise SDL2 (X11, and Wayland through SDL when asked for by name).
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

class DesktopHost : public Host {
public:
    // Thread-safe: queues a HostEvent::RaiseRequest with this caption for the user-interface
    // thread and wakes its wait (used by the single-instance listener). `activationToken` is
    // the later start's token from its launcher, if it had one: a desktop that lets a window
    // come to the front only with such a token takes it.
    virtual void postRaiseRequest(std::string caption, std::string activationToken = {}) = 0;
    // The zoom of every window from now on (before the first one is made), in percent of the
    // screen's own pixels.
    virtual void setZoom(int percent) = 0;
    // The primary screen in the desktop's units (on Wayland: of its output scale).
    virtual Size screenPixels() = 0;
    // The integer scale the desktop declares for programs that draw at one scale; 1 when none.
    virtual int desktopScale() = 0;
};

// Opens the display the environment names. Without one: nullptr, and `error` says why in one
// line.
std::unique_ptr<DesktopHost> openDesktop(std::string& error);

// The desktop session the program will show on, from the environment alone (so that a later
// start can find the first without opening a display): "wayland:" and the compositor's
// socket, or "x11:" and the X display without its screen number.
std::string desktopSessionName();

} // namespace platform
