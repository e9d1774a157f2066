// Handing the keyboard focus to one of our windows, which SDL 2.26 does on request on X11 only:
// on Windows the window's own handle takes it (sdl_win32.cpp), elsewhere SDL's request
// (sdl_focus.cpp).
#pragma once

struct SDL_Window;

namespace platform::sdlfocus {

// Gives the window the keyboard focus. Windows brings it to the front with it, which it lets a
// program do while one of its windows is in front.
void giveInputFocus(SDL_Window* window);

} // namespace platform::sdlfocus
