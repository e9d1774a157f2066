// The X11 properties of a window that SDL does not keep as the program needs them.
#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::sdlx11 {

namespace {

struct X11Window {
    Display* display;
    ::Window window;
};

std::optional<X11Window> x11Of(SDL_Window* w)
{
    if (!w) return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// Latin-1 bytes of a UTF-8 text, or nothing when it holds a character beyond U+00FF.
std::optional<std::string> latin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            out += char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

XErrorHandler sdlErrorHandler = nullptr;

int onXError(Display* display, XErrorEvent* e)
{
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    return sdlErrorHandler ? sdlErrorHandler(display, e) : 0;
}

} // namespace

void dropPostsToGoneWindows()
{
    const XErrorHandler previous = XSetErrorHandler(onXError);
    if (previous != onXError) sdlErrorHandler = previous;
}

void keepOffTaskbar(SDL_Window* window)
{
    const auto x = x11Of(window);
    if (!x) return;
    const Atom state = XInternAtom(x->display, "_NET_WM_STATE", False);
    const Atom wanted[] = {XInternAtom(x->display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                           XInternAtom(x->display, "_NET_WM_STATE_SKIP_PAGER", False)};
    // Keep what else the window asks for (above others, say), add what is missing.
    std::vector<Atom> atoms;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x->display, x->window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* a = reinterpret_cast<const Atom*>(data);
            atoms.assign(a, a + count);
        }
        XFree(data);
    }
    for (Atom a : wanted)
        if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
    XChangeProperty(x->display, x->window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    XFlush(x->display);
}

void setLegacyTitle(SDL_Window* window, const std::string& utf8)
{
    const auto x = x11Of(window);
    if (!x) return;
    // STRING means Latin-1; a title beyond it is stored as what it is, UTF8_STRING.
    const std::optional<std::string> l1 = latin1(utf8);
    const std::string& bytes = l1 ? *l1 : utf8;
    const Atom type = l1 ? XA_STRING : XInternAtom(x->display, "UTF8_STRING", False);
    XChangeProperty(x->display, x->window, XA_WM_NAME, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    XFlush(x->display);
}

bool pointerOnScreen(SDL_Window* window, int& x, int& y)
{
    const auto w = x11Of(window);
    if (!w) return false;
    ::Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    return XQueryPointer(w->display, DefaultRootWindow(w->display), &root, &child, &x, &y, &wx, &wy, &mask);
}

} // namespace platform::sdlx11
