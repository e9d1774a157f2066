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
void dropPostsToGoneWindows() {}
bool windowManagerMoves(SDL_Window*) { return false; }
int resourceDpi(SDL_Window*) { return 0; }

} // namespace platform::sdlx11

namespace platform::wayland {

struct ShmSurface::Impl {};

std::unique_ptr<ShmSurface> ShmSurface::create(wl_display*, wl_surface*) { return nullptr; }
ShmSurface::ShmSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ShmSurface::~ShmSurface() = default;
bool ShmSurface::present(int, int, std::span<const Rect>, const Draw&) { return false; }
void ShmSurface::forget() {}
void ShmSurface::setTranslucent(bool) {}
void ShmSurface::setInputRegion(std::span<const Rect>) {}
void ShmSurface::clearInputRegion() {}

} // namespace platform::wayland

namespace platform::sdlwayland {

std::unique_ptr<wayland::ShmSurface> pictures(SDL_Window*) { return nullptr; }

} // namespace platform::sdlwayland
