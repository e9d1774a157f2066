// What the program asks of the real desktop's backend beyond the window layer's host: the
// raise requests of later starts, the zoom and the desktop's scale (SDL2 for X11 and Windows,
// our own Wayland client for Wayland sessions).
#pragma once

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

} // namespace platform
