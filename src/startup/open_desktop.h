// The real desktop as the program opens it: on a Wayland session our own Wayland client (when
// built with it), otherwise SDL2 (X11, and Wayland through SDL when asked for by name).
#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

namespace startup {

// Opens the display the environment names. Without one: nullptr, and `error` says why in one
// line.
std::unique_ptr<platform::DesktopHost> openDesktop(std::string& error);

// The desktop session the program will show on, from the environment alone (so that a later
// start can find the first without opening a display): "wayland:" and the compositor's
// socket, or "x11:" and the X display without its screen number; empty on Windows, where the
// single-instance guard's namespace is the session's own already.
std::string desktopSessionName();

// A later start that handed over to the first: in a browser's tab the page says so in the
// game's place; a desktop shows nothing.
void tellLaterStart();

} // namespace startup
