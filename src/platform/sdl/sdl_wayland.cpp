// SDL's Wayland surface of a window, handed to the shared-memory pictures. Apart from the
// other SDL code because SDL's window-system header brings in X11's macros.
#include "platform/sdl/sdl_wayland.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdlwayland {

std::unique_ptr<shm::ShmSurface> pictures(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
    return shm::ShmSurface::create(info.info.wl.display, info.info.wl.surface);
}

} // namespace platform::sdlwayland
