// What SDL 2.26 leaves undone on Windows and we do with the window's own handle.
#pragma once

struct SDL_Window;

namespace platform::sdlwin32 {

// Brings the window to the front and gives it the keyboard focus (SDL_SetWindowInputFocus
// does nothing there). Windows lets a program do so while one of its windows is in front.
void takeInputFocus(SDL_Window* window);

} // namespace platform::sdlwin32
