// What SDL leaves wrong on X11 and we set on the window ourselves: the skip-taskbar state of a
// window that is shown again, and the legacy title WM_NAME in the encoding its type names.
// Both do nothing on other video drivers.
#pragma once

#include <string>

struct SDL_Window;

namespace platform::sdlx11 {

// Call right before the window is mapped: window managers drop the state of a hidden window.
void keepOffTaskbar(SDL_Window* window);
// Call after every SDL_SetWindowTitle (and window creation), which types UTF-8 bytes as STRING.
void setLegacyTitle(SDL_Window* window, const std::string& utf8);

} // namespace platform::sdlx11
