// The Windows side of the SDL backend: the native window handle behind an SDL window.
#include "platform/sdl/sdl_focus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace platform::sdlfocus {

namespace {

HWND handleOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

} // namespace

void giveInputFocus(SDL_Window* window)
{
    HWND h = handleOf(window);
    if (!h) return;
    SetForegroundWindow(h);
    SetFocus(h);
}

} // namespace platform::sdlfocus
