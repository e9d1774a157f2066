// The keyboard focus by SDL's own request (X11; a Wayland compositor decides for itself).
#include "platform/sdl/sdl_focus.h"

#include <SDL.h>

namespace platform::sdlfocus {

void giveInputFocus(SDL_Window* window) { SDL_SetWindowInputFocus(window); }

} // namespace platform::sdlfocus
