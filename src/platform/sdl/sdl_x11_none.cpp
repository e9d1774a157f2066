// On a desktop without X11 and Wayland (Windows) their helpers have nothing to do: each does
// what it does for a window of another video driver.
#include "platform/sdl/sdl_wayland.h"
#include "platform/sdl/sdl_x11.h"

namespace platform::sdlx11 {

void keepOffTaskbar(SDL_Window*) {}
void setLegacyTitle(SDL_Window*, const std::string&) {}
void setIcons(SDL_Window*, std::span<const std::uint8_t>) {}
void setTransientFor(SDL_Window*, SDL_Window*) {}
bool pointerOnScreen(SDL_Window*, int&, int&) { return false; }
void playOnRefusedRequests() {}
bool windowManagerMoves(SDL_Window*) { return false; }
int resourceDpi(SDL_Window*) { return 0; }

} // namespace platform::sdlx11

namespace platform::sdlwayland {

std::unique_ptr<shm::ShmSurface> pictures(SDL_Window*) { return nullptr; }

} // namespace platform::sdlwayland
