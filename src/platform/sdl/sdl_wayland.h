// SDL's own Wayland windows, drawn through our shared-memory pictures (its window surface
// there goes through OpenGL).
#pragma once

#include <memory>

#include "platform/shm/shm_surface.h"

struct SDL_Window;

namespace platform::sdlwayland {

// The pictures' way to a window of SDL's Wayland driver; nullptr for one of another driver.
std::unique_ptr<shm::ShmSurface> pictures(SDL_Window* window);

} // namespace platform::sdlwayland
