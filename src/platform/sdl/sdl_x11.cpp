// The X11 properties of a window that SDL does not keep as the program needs them, and what
// the X11 desktop offers beyond SDL: its window manager's abilities and its scale setting.
#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_trouble.h"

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

// Reads a 32-bit property of at most `length` items of `type` and hands it to use(data, count)
// when there is any; what use answers, false when there is none.
template <class Use>
bool readProperty32(Display* d, ::Window w, Atom name, Atom type, long length, Use&& use)
{
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool ok = false;
    if (XGetWindowProperty(d, w, name, 0, length, False, type, &got, &format, &count, &after, &data) == Success &&
        data) {
        if (got == type && format == 32 && count > 0) ok = use(data, count);
        XFree(data);
    }
    return ok;
}

// A protocol error is a request the server refused (a focus asked for a window that is no
// longer viewable, a window that went meanwhile): the game plays on, as it does after a refused
// request on the other desktops. Only a lost connection means the display is gone; Xlib's I/O
// error handler ends the program then. Each kind of refusal is said once (the same race may
// come again at every focus change); a post to a window that went is the normal end of SDL's
// wake-ups and says nothing.
int onXError(Display* display, XErrorEvent* e)
{
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    // Any thread's connection may have its answers read (SDL wakes the loop over one of its own).
    static std::mutex guard;
    static std::set<std::pair<int, int>> said;
    constexpr std::size_t mostKinds = 32;
    {
        const std::lock_guard lock(guard);
        if (said.size() >= mostKinds || !said.insert({e->error_code, e->request_code}).second) return 0;
    }
    // Both names come from Xlib's own tables, without a word to the server.
    char error[128] = {0}, request[128] = {0};
    XGetErrorText(display, e->error_code, error, sizeof error);
    const std::string number = std::to_string(e->request_code);
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), request, sizeof request);
    std::string what(error);
    if (const std::size_t space = what.find(' '); space != std::string::npos) what.resize(space); // "BadMatch"
    what += std::string(", ") + request;
    std::fprintf(stderr, "kalotta: %s\n", desktopTroubleText(DesktopTrouble::requestRefused, what).c_str());
    return 0;
}

} // namespace

void playOnRefusedRequests()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    XSetErrorHandler(onXError);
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
    readProperty32(x->display, x->window, state, XA_ATOM, 64, [&atoms](unsigned char* p, unsigned long n) {
        const auto* a = reinterpret_cast<const Atom*>(p);
        atoms.assign(a, a + n);
        return true;
    });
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

void setIcons(SDL_Window* window, std::span<const std::uint8_t> argb)
{
    const auto x = x11Of(window);
    if (!x || argb.size() % 4 != 0) return;
    // Xlib takes 32-bit properties as longs, whatever their width.
    std::vector<long> values(argb.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t* b = argb.data() + 4 * i;
        values[i] = long(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                         std::uint32_t(b[3]) << 24);
    }
    XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    XFlush(x->display);
}

void setTransientFor(SDL_Window* window, SDL_Window* owner)
{
    const auto x = x11Of(window);
    const auto o = x11Of(owner);
    if (!x || !o) return;
    XSetTransientForHint(x->display, x->window, o->window);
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

bool windowManagerMoves(SDL_Window* window)
{
    const auto x = x11Of(window);
    if (!x) return false;
    Display* d = x->display;
    // Only a window manager that is there: the list stays on the root after it has gone.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
    const Atom moveResize = XInternAtom(d, "_NET_WM_MOVERESIZE", True);
    if (check == None || supported == None || moveResize == None) return false;
    auto property = [d](::Window w, Atom name, Atom type, long length, auto&& use) {
        return readProperty32(d, w, name, type, length, use);
    };
    ::Window wm = 0;
    if (!property(DefaultRootWindow(d), check, XA_WINDOW, 1, [&wm](unsigned char* p, unsigned long) {
            wm = *reinterpret_cast<const ::Window*>(p);
            return true;
        }))
        return false;
    // The check window names itself; a stale one left by a window manager that ended does not.
    if (!property(wm, check, XA_WINDOW, 1,
                  [wm](unsigned char* p, unsigned long) { return *reinterpret_cast<const ::Window*>(p) == wm; }))
        return false;
    return property(DefaultRootWindow(d), supported, XA_ATOM, 4096, [moveResize](unsigned char* p, unsigned long n) {
        const Atom* atoms = reinterpret_cast<const Atom*>(p);
        return std::find(atoms, atoms + n, moveResize) != atoms + n;
    });
}

int resourceDpi(SDL_Window* window)
{
    Display* d = nullptr;
    Display* own = nullptr;
    if (const auto x = x11Of(window))
        d = x->display;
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
}

} // namespace platform::sdlx11
