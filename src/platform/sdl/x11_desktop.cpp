// The X11 window manager's abilities, from the root window's list of supported hints.
#include "platform/sdl/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

bool x11WindowManagerMoves(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    // Only a window manager that is there: the list stays on the root after it has gone.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
    const Atom moveResize = XInternAtom(d, "_NET_WM_MOVERESIZE", True);
    if (check == None || supported == None || moveResize == None) return false;
    auto property = [d](::Window w, Atom name, Atom type, long length, auto&& use) {
        Atom got = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool ok = false;
        if (XGetWindowProperty(d, w, name, 0, length, False, type, &got, &format, &count, &after, &data) == Success
            && data) {
            if (got == type && format == 32 && count > 0) ok = use(data, count);
            XFree(data);
        }
        return ok;
    };
    ::Window wm = 0;
    if (!property(DefaultRootWindow(d), check, XA_WINDOW, 1, [&wm](unsigned char* p, unsigned long) {
            wm = *reinterpret_cast<const ::Window*>(p);
            return true;
        }))
        return false;
    // The check window names itself; a stale one left by a window manager that ended does not.
    if (!property(wm, check, XA_WINDOW, 1, [wm](unsigned char* p, unsigned long) {
            return *reinterpret_cast<const ::Window*>(p) == wm;
        }))
        return false;
    return property(DefaultRootWindow(d), supported, XA_ATOM, 4096, [moveResize](unsigned char* p, unsigned long n) {
        const Atom* atoms = reinterpret_cast<const Atom*>(p);
        return std::find(atoms, atoms + n, moveResize) != atoms + n;
    });
#else
    (void)window;
    return false;
#endif
}

int x11ResourceDpi(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = nullptr;
    Display* own = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        d = info.info.x11.display;
    else
        d = own = XOpenDisplay(nullptr);
    if (!d) return 0;
    int dpi = 0;
    // The resources as the desktop set them on the root window, one "name:\tvalue" a line.
    if (const char* all = XResourceManagerString(d)) {
        const std::string text(all);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            if (line.rfind("Xft.dpi:", 0) == 0) {
                dpi = int(std::strtod(line.c_str() + 8, nullptr) + 0.5);
                break;
            }
            at = end + 1;
        }
    }
    if (own) XCloseDisplay(own);
    return dpi;
#else
    (void)window;
    return 0;
#endif
}

} // namespace platform
