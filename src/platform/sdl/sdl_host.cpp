// SDL2 windows, input, pointer and focus for the window layer. Windows are borderless and
// software-drawn: the forms' 24-bit images are copied into each window's surface, only where
// they changed.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/desktop_choice.h"
#include "platform/desktop_trouble.h"
#include "platform/keyed_picture.h"
#include "platform/os/display_watch.h"
#include "platform/os/places.h"
#include "platform/os/services.h"
#include "platform/os/start_watch.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_focus.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/shm/shm_surface.h"
#include "platform/shm/window_picture.h"
#include "platform/sound/sdl_sound.h"

namespace platform {

namespace {

// A focus loss of one window counts as the application's only when no other window of ours
// takes the focus within this time (the desktop sends the loss first, then the gain).
constexpr std::uint32_t focusGraceMs = 100;
// A press this soon after the application got the focus back by a click is that click (the
// desktop hands over the focus and then the press that asked for it).
constexpr std::uint32_t activationClickMs = 500;
// Events translated per pump at most, so that a flood of moves cannot hold the loop.
constexpr int maxEventsPerPump = 512;

ShiftState shiftOfMod(Uint16 mod)
{
    ShiftState s = 0;
    if (mod & KMOD_SHIFT) s |= ssShift;
    if (mod & KMOD_CTRL) s |= ssCtrl;
    if (mod & KMOD_ALT) s |= ssAlt;
    return s;
}

std::optional<MouseButton> buttonOf(Uint8 b)
{
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The classic virtual-key numbers the layer uses; 0 for keys without one.
int virtualKey(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return keyF1 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_ESCAPE: return keyEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keyReturn;
    case SDLK_SPACE: return keySpace;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return keyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return keyControl;
    case SDLK_LALT:
    case SDLK_RALT: return keyAlt;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_PAUSE: return keyPause;
    case SDLK_PLUS:
    case SDLK_EQUALS: return keyOemPlus;
    case SDLK_MINUS: return keyOemMinus;
    case SDLK_KP_PLUS: return keyAdd;
    case SDLK_KP_MINUS: return keySubtract;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return keyEnd;
    case SDLK_HOME: return keyHome;
    case SDLK_LEFT: return keyLeft;
    case SDLK_UP: return keyUp;
    case SDLK_RIGHT: return keyRight;
    case SDLK_DOWN: return keyDown;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return keyNumpad0;
    default: return 0;
    }
}

} // namespace

namespace {

// How long the display may take to answer the connection.
constexpr int displayAnswerSeconds = 5;

// The display a start connects to does not answer, in the words for it.
std::string silentDisplay(const DesktopChoice& choice)
{
    const std::string waited = std::to_string(displayAnswerSeconds);
    if (!choice.driverByName && choice.desktop == Desktop::Wayland)
        return desktopTroubleText(DesktopTrouble::waylandSilent, environmentValue("WAYLAND_DISPLAY"), waited);
    if (!choice.driverByName && choice.desktop == Desktop::X11)
        return desktopTroubleText(DesktopTrouble::x11Silent, environmentValue("DISPLAY"), waited);
    return desktopTroubleText(DesktopTrouble::driverSilent, environmentValue("SDL_VIDEODRIVER"), waited);
}

// The largest scale of the compositor's outputs: a window that may draw at the screen's own
// resolution is made with it at once, before it is shown anywhere.
int waylandOutputScale()
{
    SDL_Window* probe =
        SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!probe) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(probe, &w, &h);
    SDL_DestroyWindow(probe);
    return std::clamp(w / 16, 1, 8);
}

} // namespace

SdlHost::SdlHost() = default;

std::unique_ptr<SdlHost> SdlHost::create(std::string& error)
{
    // The program's name to the desktop (X11 window class, Wayland app id) is the id of its
    // desktop entry, so that docks and task switchers find the entry and its icon.
    setEnvironmentValue("SDL_VIDEO_X11_WMCLASS", KALOTTA_APP_ID, false);
    setEnvironmentValue("SDL_VIDEO_WAYLAND_WMCLASS", KALOTTA_APP_ID, false);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Plain desktop windows: leave the desktop's compositor on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only a real desktop will do: without one SDL would fall back to its invisible offscreen
    // driver, and a program nobody can see must not seem to run. A driver asked for by name
    // (SDL_VIDEODRIVER) is taken as it is.
    const DesktopChoice choice = chooseDesktop(desktopEnvironment());
    const bool chosen = choice.driverByName;
    if (!chosen) {
        if (choice.sdlDrivers.empty()) {
            error = desktopTroubleText(DesktopTrouble::noDisplayNamed);
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.sdlDrivers.c_str());
    }
    // The game takes keys, never typed text, yet SDL's start opens an input method, and X's
    // own first reads the locale's compose table: some 5700 lines, a third of the time to
    // the window. An empty table is read instead; the variable
    // is the user's again as soon as SDL is up, so programs opened from the game see it.
    // SIGINT and SIGTERM end the start at any moment (SDL, finding our handler, adds none of
    // its own, which would only note them for a loop that is not running yet). A display whose
    // socket takes the connection but never answers would hold the start for as long as it
    // lives: it gets a few seconds.
    endOnStopSignals();
    sdlx11::playOnRefusedRequests();
    std::optional<StartDeadline> answer;
    answer.emplace(std::chrono::seconds(displayAnswerSeconds), silentDisplay(choice));
    const std::optional<std::string> userCompose =
        environmentHas("XCOMPOSEFILE") ? std::optional<std::string>(environmentValue("XCOMPOSEFILE")) : std::nullopt;
    setEnvironmentValue("XCOMPOSEFILE", "/dev/null");
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    if (userCompose)
        setEnvironmentValue("XCOMPOSEFILE", *userCompose);
    else
        removeEnvironmentValue("XCOMPOSEFILE");
    if (!started) {
        error = desktopTroubleText(DesktopTrouble::displayRefused, SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && driver != "x11" && driver != "wayland" && driver != "windows") {
        error = desktopTroubleText(DesktopTrouble::onlyDriver, driver);
        SDL_Quit();
        return nullptr;
    }
    // SDL's "software" window surface on X11 would otherwise go through OpenGL: slow to start,
    // large, and it breaks shaped windows. Wayland has no other way to a window surface: there
    // the hint would leave the windows without one.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetNumVideoDisplays() < 1) {
        error = desktopTroubleText(DesktopTrouble::noScreen);
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    SDL_StopTextInput(); // keys only; no input method needed
    host->raiseEventType_ = SDL_RegisterEvents(1);
    host->canShape_ = true; // until a shaped window cannot be made
    host->driver_ = driver;
    if (driver == "wayland") host->outputScale_ = waylandOutputScale();
    // Past the start the server may still fall silent, at any call that waits for it; the
    // watch takes over before the start's deadline goes. (Not on Windows, where the system's
    // own loop holds the thread while the player drags a window.)
    if (driver == "x11" || driver == "wayland")
        watchDisplayWaits(std::chrono::seconds(displayAnswerSeconds), silentDisplay(choice));
    answer.reset();
    host->sound_ = std::make_unique<SdlSound>();
    const std::uint32_t type = host->raiseEventType_; // the watcher may outlive this host
    host->documents_.onFailure([type](std::string path) { postOwnEvent(type, ownDocumentFailed, std::move(path)); });
    return host;
}

SdlHost::~SdlHost()
{
    const DisplayWait waiting; // the windows go and the connection closes: it syncs
    endStopSignals();
    sound_.reset();
    SDL_Event e;
    while (raiseEventType_ != std::uint32_t(-1) &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, raiseEventType_, raiseEventType_) > 0)
        delete static_cast<std::string*>(e.user.data1);
    for (auto& [id, w] : windows_) {
        w.shm.reset();
        if (w.sdl) SDL_DestroyWindow(w.sdl);
    }
    windows_.clear();
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& c : cursors_) SDL_FreeCursor(c.sdl);
    SDL_Quit();
}

void SdlHost::postRaiseRequest(std::string caption, std::string)
{
    postOwnEvent(raiseEventType_, ownRaise, std::move(caption));
}

// Our own events from other threads (the instance guard's listener, a document's watcher):
// one SDL event type, the kind in its code, the text owned by the event until it is taken.
void SdlHost::postOwnEvent(std::uint32_t type, int kind, std::string text)
{
    if (type == std::uint32_t(-1)) return;
    SDL_Event e{};
    e.type = type;
    e.user.code = kind;
    e.user.data1 = new std::string(std::move(text));
    if (SDL_PushEvent(&e) <= 0) delete static_cast<std::string*>(e.user.data1);
}

// --- clock and events ---

std::uint32_t SdlHost::tickCount() { return std::uint32_t(SDL_GetTicks64()); }

void SdlHost::sleep(std::uint32_t ms) { SDL_Delay(ms); }

SdlHost::Window* SdlHost::find(std::uint32_t id)
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

std::uint32_t SdlHost::idOfSdl(std::uint32_t sdlId) const
{
    for (const auto& [id, w] : windows_)
        if (w.sdl && SDL_GetWindowID(w.sdl) == sdlId) return id;
    return 0;
}

// The modifiers as of the event being translated: SDL's own state is already that of the
// last event it queued, which may be a later release.
unsigned SdlHost::modifiers() const { return mods_; }

Point SdlHost::globalPointer()
{
    int x = 0, y = 0;
    // On X11 the server's answer: SDL's own can miss the last move before a release, and a
    // drag that reads it would stop one step short.
    if (!windows_.empty() && sdlx11::pointerOnScreen(windows_.begin()->second.sdl, x, y)) return {x, y};
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

void SdlHost::translate(const SDL_Event& e)
{
    if (e.type == raiseEventType_) {
        auto* text = static_cast<std::string*>(e.user.data1);
        HostEvent h;
        h.type = e.user.code == ownDocumentFailed ? HostEvent::Type::DocumentFailed : HostEvent::Type::RaiseRequest;
        h.text = std::move(*text);
        delete text;
        events_.push(std::move(h));
        return;
    }
    switch (e.type) {
    case SDL_QUIT: events_.push(HostEvent::Type::Quit); break;
    case SDL_MOUSEMOTION: translateMotion(e); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translateButton(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: translateKey(e); break;
    case SDL_WINDOWEVENT: translateWindowEvent(e); break;
    default: break;
    }
}

void SdlHost::translateMotion(const SDL_Event& e)
{
    const std::uint32_t id = idOfSdl(e.motion.windowID);
    if (!id) return;
    lastClientWindow_ = id;
    lastClient_ = {e.motion.x, e.motion.y};
    dropOldWarps();
    if (!warps_.empty()) {
        // The desktop reports our own pointer moves as motions like any other; they are
        // not the player's, and a handler that moves the pointer on every move would loop.
        int wx = 0, wy = 0;
        if (const Window* w = find(id)) SDL_GetWindowPosition(w->sdl, &wx, &wy);
        const Point at{wx + e.motion.x, wy + e.motion.y};
        auto it = std::find_if(warps_.begin(), warps_.end(), [at](const Warp& w) { return w.to == at; });
        const bool ours = it != warps_.end();
        warps_.erase(warps_.begin(), ours ? it + 1 : warps_.end());
        if (ours) return;
    }
    if (drag_) {
        followDrag();
        return;
    }
    HostEvent h;
    h.type = HostEvent::Type::MouseMove;
    h.window = id;
    h.x = zoom_.toWindow(e.motion.x);
    h.y = zoom_.toWindow(e.motion.y);
    h.shift = modifiers() | buttons_;
    events_.pushMove(h);
}

void SdlHost::translateButton(const SDL_Event& e)
{
    const auto b = buttonOf(e.button.button);
    const std::uint32_t id = idOfSdl(e.button.windowID);
    if (!b || !id) return;
    lastClientWindow_ = id;
    lastClient_ = {e.button.x, e.button.y};
    HostEvent h;
    h.button = *b;
    h.x = zoom_.toWindow(e.button.x);
    h.y = zoom_.toWindow(e.button.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        h.type = HostEvent::Type::MouseDown;
        h.window = id;
        h.activating = activatedAt_ && std::int32_t(tickCount() - *activatedAt_) <= std::int32_t(activationClickMs);
        activatedAt_.reset();
        h.shift = modifiers() | buttons_;
        buttons_ |= buttonBit(*b);
        pressWindow_ = id;
    } else {
        buttons_ &= ~buttonBit(*b);
        if (drag_ && *b == MouseButton::Left) {
            followDrag();
            drag_.reset();
        }
        h.type = HostEvent::Type::MouseUp;
        h.window = id;
        // The release belongs to the window that had the press.
        if (pressWindow_ && pressWindow_ != id && find(pressWindow_)) {
            int ax = 0, ay = 0, bx = 0, by = 0;
            SDL_GetWindowPosition(find(id)->sdl, &ax, &ay);
            SDL_GetWindowPosition(find(pressWindow_)->sdl, &bx, &by);
            h.window = pressWindow_;
            h.x = zoom_.toWindow(e.button.x + ax - bx);
            h.y = zoom_.toWindow(e.button.y + ay - by);
        }
        h.shift = modifiers() | buttons_;
    }
    events_.push(h);
}

void SdlHost::translateKey(const SDL_Event& e)
{
    const int key = virtualKey(e.key.keysym.sym);
    if (!key) return;
    activatedAt_.reset(); // the keyboard came first: no click gave the focus
    HostEvent h;
    h.type = e.type == SDL_KEYDOWN ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
    h.window = idOfSdl(e.key.windowID);
    h.key = key;
    mods_ = shiftOfMod(e.key.keysym.mod);
    h.shift = mods_ | buttons_;
    events_.push(h);
}

void SdlHost::translateWindowEvent(const SDL_Event& e)
{
    const std::uint32_t id = idOfSdl(e.window.windowID);
    if (!id) return;
    HostEvent h;
    h.window = id;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        h.type = HostEvent::Type::Expose;
        events_.push(h);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        h.type = HostEvent::Type::PointerLeft;
        events_.push(h);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        h.type = HostEvent::Type::CloseRequest;
        events_.push(h);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLostAt_.reset();
        mods_ = shiftOfMod(Uint16(SDL_GetModState())); // keys pressed while away
        if (!appActive_) {
            appActive_ = true;
            // Back from another program (not the first focus of all) by a click: its press
            // is on its way already, or the button is still held.
            SDL_Event press;
            const bool clicked =
                SDL_PeepEvents(&press, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0 ||
                SDL_GetGlobalMouseState(nullptr, nullptr) != 0;
            if (wasActive_ && clicked) activatedAt_ = tickCount();
            wasActive_ = true;
            events_.push(HostEvent::Type::AppActivated);
        }
        h.type = HostEvent::Type::WindowActivated;
        events_.push(h);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusLostAt_ = tickCount(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!minimized_) {
            minimized_ = true;
            h.type = HostEvent::Type::Minimized;
            events_.push(h);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        // The application comes back as a whole, also the windows without a taskbar entry.
        if (minimized_) restoreApp();
        if (minimized_ && !appMinimized()) {
            minimized_ = false;
            h.type = HostEvent::Type::Restored;
            events_.push(h);
        }
        break;
    default: break;
    }
}

void SdlHost::checkFocusChange()
{
    if (!focusLostAt_ || std::int32_t(tickCount() - *focusLostAt_) < std::int32_t(focusGraceMs)) return;
    focusLostAt_.reset();
    if (!appActive_) return;
    // Still ours if one of our windows has the keyboard (a gain may have come unreported).
    if (SDL_Window* f = SDL_GetKeyboardFocus(); f && idOfSdl(SDL_GetWindowID(f))) return;
    appActive_ = false;
    events_.push(HostEvent::Type::AppDeactivated);
}

void SdlHost::pumpAll()
{
    SDL_Event e;
    for (int i = 0; i < maxEventsPerPump && SDL_PollEvent(&e); ++i) translate(e);
    checkFocusChange();
}

// From the first look at the events on, the program runs: a stop signal asks it to end, as
// closing the session does.
void SdlHost::takeStopSignals()
{
    DesktopHost::takeStopSignals([] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    });
}

bool SdlHost::pollEvent(HostEvent& out)
{
    const DisplayWait waiting;
    takeStopSignals();
    if (events_.empty()) pumpAll();
    return events_.take(out);
}

void SdlHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    const DisplayWait waiting;
    takeStopSignals();
    for (;;) {
        if (events_.empty()) pumpAll();
        if (!events_.empty()) return;
        std::optional<std::uint32_t> limit = deadline;
        if (focusLostAt_) {
            const std::uint32_t f = *focusLostAt_ + focusGraceMs;
            if (!limit || std::int32_t(f - *limit) < 0) limit = f;
        }
        SDL_Event e;
        int got = 0;
        if (limit) {
            const std::int32_t remaining = std::int32_t(*limit - tickCount());
            if (remaining <= 0) {
                if (limit == deadline) return;
                checkFocusChange();
                continue;
            }
            const EventWait idle;
            got = SDL_WaitEventTimeout(&e, remaining);
        } else {
            const EventWait idle;
            got = SDL_WaitEvent(&e);
            if (!got) return; // the queue is broken; let the caller decide, do not spin here
        }
        if (got) translate(e);
        checkFocusChange();
        if (!got && limit == deadline && deadline && std::int32_t(*deadline - tickCount()) <= 0) return;
    }
}

// --- screen and windows ---

Size SdlHost::screenPixels()
{
    const DisplayWait waiting;
    if (const std::optional<Size> s = systemScreenSize()) return *s;
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) return {};
    return {r.w, r.h};
}

Size SdlHost::workAreaPixels()
{
    const DisplayWait waiting;
    if (const std::optional<Size> s = systemWorkArea()) return *s;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return screenPixels();
    // A Wayland compositor counts in units of its output scale.
    return {r.w * outputScale_, r.h * outputScale_};
}

int SdlHost::desktopScale()
{
    const DisplayWait waiting;
    if (driver_ == "wayland") return outputScale_;
    if (driver_ != "x11") return 1;
    if (const std::string g = environmentValue("GDK_SCALE"); !g.empty()) {
        char* end = nullptr;
        const long v = std::strtol(g.c_str(), &end, 10);
        if (end && *end == 0 && v >= 1 && v <= 8) return int(v);
    }
    SDL_Window* any = windows_.empty() ? nullptr : windows_.begin()->second.sdl;
    const int dpi = sdlx11::resourceDpi(any);
    return dpi >= 192 ? dpi / 96 : 1;
}

void SdlHost::changeZoom(int percent)
{
    const DisplayWait waiting;
    // Places as they stand now, in window units of the old factor.
    for (auto& [id, w] : windows_)
        if (w.visible) {
            const Point at = currentPlace(w);
            w.bounds = Rect::ofSize(at.x, at.y, w.bounds.width(), w.bounds.height());
        }
    if (!rezoom(percent)) return;
    drag_.reset();
    warps_.clear();
    for (auto& [id, w] : windows_) {
        w.mask.clear();
        w.inputAreas.clear();
        w.surface = nullptr;
        if (!w.shrunk)
            SDL_SetWindowSize(w.sdl, std::max(1, zoom_.toScreen(w.bounds.width())),
                              std::max(1, zoom_.toScreen(w.bounds.height())));
        place(w);
        if (w.shaped && w.visible) applyShape(w, nullptr, {});
        if (w.visible) {
            events_.push(HostEvent::Type::Expose, id);
        }
    }
}

Point SdlHost::screenPlace(const Window& w) const
{
    return {zoom_.toScreen(w.bounds.left), zoom_.toScreen(w.bounds.top)};
}

void SdlHost::place(Window& w)
{
    const Point p = screenPlace(w);
    SDL_SetWindowPosition(w.sdl, p.x, p.y);
}

// Where the window stands now, in window units: as set, unless it was moved meanwhile.
Point SdlHost::currentPlace(Window& w)
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.sdl, &x, &y);
    const Point set = screenPlace(w);
    return {x == set.x ? w.bounds.left : zoom_.toWindow(x), y == set.y ? w.bounds.top : zoom_.toWindow(y)};
}

SDL_Window* SdlHost::makeSdlWindow(const Window& w, bool shaped)
{
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    // On Wayland: drawn at the output's scale, so SDL enlarges the picture pixel for pixel
    // where the compositor would blur it.
    if (driver_ == "wayland") flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (w.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (!w.taskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    const int width = std::max(1, zoom_.toScreen(w.bounds.width()));
    const int height = std::max(1, zoom_.toScreen(w.bounds.height()));
    const Point at = screenPlace(w);
    if (shaped)
        return SDL_CreateShapedWindow(w.caption.c_str(), unsigned(at.x), unsigned(at.y), unsigned(width),
                                      unsigned(height), flags);
    return SDL_CreateWindow(w.caption.c_str(), at.x, at.y, width, height, flags);
}

std::uint32_t SdlHost::createWindow(const WindowSpec& spec)
{
    const DisplayWait waiting;
    Window w;
    w.caption = spec.caption;
    w.bounds = spec.bounds;
    w.alwaysOnTop = spec.alwaysOnTop;
    // The program's first window (its main window) owns the taskbar entry, as one program
    // shows one entry; its message windows come and go without one.
    w.taskbar = !madeWindow_;
    w.sdl = makeSdlWindow(w, false);
    if (!w.sdl) return 0;
    sdlx11::setLegacyTitle(w.sdl, w.caption);
    tellOwnership(w);
    if (driver_ == "wayland") w.shm = sdlwayland::pictures(w.sdl);
    madeWindow_ = true;
    const std::uint32_t id = nextId_++;
    windows_.emplace(id, std::move(w));
    return id;
}

// The main window (the one with the taskbar entry) shows the program's icons in every size the
// desktop may want; the others belong to it, so that window managers keep them above it.
void SdlHost::tellOwnership(Window& w)
{
    if (w.taskbar) {
        if (const Resource* icons = findResource(ResourceType::Document, windowIconResource)) {
            sdlx11::setIcons(w.sdl, resourceBytes(*icons));
            releaseResource(*icons); // the X server keeps them
        }
        for (auto& [id, other] : windows_)
            if (!other.taskbar && &other != &w) sdlx11::setTransientFor(other.sdl, w.sdl);
        return;
    }
    for (auto& [id, other] : windows_)
        if (other.taskbar) sdlx11::setTransientFor(w.sdl, other.sdl);
}

void SdlHost::destroyWindow(std::uint32_t id)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    if (drag_ && drag_->window == id) drag_.reset();
    if (pressWindow_ == id) pressWindow_ = 0;
    if (lastClientWindow_ == id) lastClientWindow_ = 0;
    const bool hadFocus = w->visible && SDL_GetKeyboardFocus() == w->sdl;
    w->shm.reset();
    SDL_DestroyWindow(w->sdl);
    windows_.erase(id);
    if (hadFocus) focusAnotherThan(id);
}

// A hidden window keeps no surface: SDL lets the old one go when a new one is taken, so the
// hidden window is made 1 x 1 and takes a surface of that size. Before its next picture it
// gets its size back (and a new surface with the picture).
void SdlHost::unshrink(Window& w)
{
    if (!w.shrunk) return;
    w.shrunk = false;
    SDL_SetWindowSize(w.sdl, std::max(1, zoom_.toScreen(w.bounds.width())),
                      std::max(1, zoom_.toScreen(w.bounds.height())));
    w.surface = nullptr;
}

void SdlHost::setWindowBounds(std::uint32_t id, const Rect& b)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    unshrink(*w);
    const bool resized = b.width() != w->bounds.width() || b.height() != w->bounds.height();
    w->bounds = b;
    if (resized) {
        SDL_SetWindowSize(w->sdl, std::max(1, zoom_.toScreen(b.width())), std::max(1, zoom_.toScreen(b.height())));
        w->mask.clear();
        w->surface = nullptr;
    }
    place(*w);
}

Rect SdlHost::windowBounds(std::uint32_t id)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return {};
    if (!w->visible) return w->bounds;
    const Point at = currentPlace(*w);
    return Rect::ofSize(at.x, at.y, w->bounds.width(), w->bounds.height());
}

void SdlHost::setWindowCaption(std::uint32_t id, const std::string& caption)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    w->caption = caption;
    SDL_SetWindowTitle(w->sdl, caption.c_str());
    sdlx11::setLegacyTitle(w->sdl, caption);
}

void SdlHost::showWindow(std::uint32_t id, bool visible)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (visible) {
        unshrink(*w);
        if (w->shaped && w->mask.empty()) applyShape(*w, nullptr, {});
        // Window managers forget the state of a hidden window: ask for it at every showing.
        if (!w->taskbar) sdlx11::keepOffTaskbar(w->sdl);
        SDL_ShowWindow(w->sdl);
        place(*w);
        SDL_RaiseWindow(w->sdl);
        focusWithinApp(*w);
        if (w->shm) { // only a shown window takes pictures: it needs its first one now
            events_.push(HostEvent::Type::Expose, id);
        }
    } else {
        if (drag_ && drag_->window == id) drag_.reset();
        // Keep the place the window was moved to, so that it shows there again.
        const Point at = currentPlace(*w);
        w->bounds = Rect::ofSize(at.x, at.y, w->bounds.width(), w->bounds.height());
        const bool hadFocus = SDL_GetKeyboardFocus() == w->sdl;
        SDL_HideWindow(w->sdl);
        if (w->shm) w->shm->forget();
        if (hadFocus) focusAnotherThan(id);
        if (!w->shaped && !w->shm && w->surface) {
            SDL_SetWindowSize(w->sdl, 1, 1);
            SDL_GetWindowSurface(w->sdl);
            w->surface = nullptr;
            w->shrunk = true;
        }
    }
}

// A window of ours that goes away with the focus hands it to another one of ours (the first,
// that is the main window, by preference), as an owned window gives it back to its owner;
// otherwise the desktop may give it to nobody, and the program would count as left.
void SdlHost::focusAnotherThan(std::uint32_t id)
{
    for (auto& [other, w] : windows_) {
        if (other != id && w.visible && !(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_MINIMIZED)) {
            SDL_RaiseWindow(w.sdl);
            sdlfocus::giveInputFocus(w.sdl); // we had the focus, so we may pass it on
            return;
        }
    }
}

void SdlHost::raiseWindow(std::uint32_t id)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    if (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w->sdl);
    SDL_RaiseWindow(w->sdl);
    focusWithinApp(*w);
}

// Between our own windows the focus is ours to move (with or without a window manager);
// from another program it is the desktop's to give, which the raise above asks for.
void SdlHost::focusWithinApp(Window& w)
{
    if (SDL_Window* f = SDL_GetKeyboardFocus(); f && f != w.sdl && idOfSdl(SDL_GetWindowID(f)))
        sdlfocus::giveInputFocus(w.sdl);
}

void SdlHost::setWindowShapeKey(std::uint32_t id, std::optional<Color> key)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    w->shapeKey = key;
    w->mask.clear();
    if (w->shm) {
        // Wayland: see-through pixels of the window's own picture, and the pointer only where
        // it is not see-through.
        shm::WindowPicture how;
        how.inputAreas = &w->inputAreas;
        shm::reshapeWindow(*w->shm, key, how);
        events_.push(HostEvent::Type::Expose, id);
        return;
    }
    if (key && !w->shaped && canShape_) {
        // A window is shaped from its creation on: replace the plain one.
        SDL_Window* shaped = makeSdlWindow(*w, true);
        if (!shaped) {
            canShape_ = false; // the display cannot shape: the window stays as it is
            return;
        }
        if (drag_ && drag_->window == id) drag_.reset();
        SDL_DestroyWindow(w->sdl);
        w->sdl = shaped;
        w->shaped = true;
        installMoveArea(*w);
        w->surface = nullptr;
        sdlx11::setLegacyTitle(w->sdl, w->caption);
        tellOwnership(*w);
        applyShape(*w, nullptr, {});
        if (w->visible) {
            if (!w->taskbar) sdlx11::keepOffTaskbar(w->sdl);
            SDL_ShowWindow(w->sdl);
            place(*w);
        }
        events_.push(HostEvent::Type::Expose, id); // the new window needs its picture
    } else if (w->shaped) {
        applyShape(*w, nullptr, {});
    }
}

// Shapes window w from the key-colour pixels of `image` (none: fully opaque). Only the dirty
// part is looked at, and the desktop is asked to reshape only when the mask changed there.
void SdlHost::applyShape(Window& w, const Bitmap* image, std::span<const Rect> dirty)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(w.sdl, &width, &height);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    bool changed = w.mask.size() != count;
    if (changed) w.mask.assign(count, 0);
    if (image && w.shapeKey) {
        const KeyColour k(*w.shapeKey);
        // The mask is the screen's: each screen pixel takes the window pixel shown there.
        const Size size = image->size();
        const Rect all = Rect::ofSize(0, 0, std::min(width, zoom_.toScreen(size.width)),
                                      std::min(height, zoom_.toScreen(size.height)));
        std::vector<Rect> areas;
        for (const Rect& d : dirty) areas.push_back(zoom_.screenArea(d, size));
        if (changed || areas.empty()) areas.assign(1, all);
        const std::vector<int> column = windowColumns(zoom_, size.width, 0, all.right);
        for (const Rect& d : areas) {
            const Rect r = d.intersect(all);
            for (int y = r.top; y < r.bottom; ++y) {
                const std::uint8_t* row = image->scanLine(std::min(size.height - 1, zoom_.toWindow(y)));
                std::uint8_t* m = w.mask.data() + std::size_t(y) * std::size_t(width) + std::size_t(r.left);
                for (int x = r.left; x < r.right; ++x, ++m) {
                    const std::uint8_t v = k.at(row + column[std::size_t(x)]);
                    changed |= *m != v;
                    *m = v;
                }
            }
        }
    } else if (!changed) {
        changed = std::any_of(w.mask.begin(), w.mask.end(), [](std::uint8_t v) { return v != 0; });
        std::fill(w.mask.begin(), w.mask.end(), 0);
    }
    if (!changed) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return;
    const Uint32 opaque = SDL_MapRGB(s->format, 255, 255, 255);
    const Uint32 clear = SDL_MapRGB(s->format, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch));
        const std::uint8_t* m = w.mask.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) row[x] = m[x] ? clear : opaque;
    }
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeColorKey;
    mode.parameters.colorKey = SDL_Color{0, 0, 0, 255};
    SDL_SetWindowShape(w.sdl, s, &mode);
    SDL_FreeSurface(s);
    // A shaped window waits off screen for its first shape; put it where it belongs.
    if (w.visible) place(w);
}

void SdlHost::present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w || image.empty()) return;
    unshrink(*w);
    if (w->shm) {
        presentShared(*w, image, dirty);
        return;
    }
    SDL_Surface* s = SDL_GetWindowSurface(w->sdl);
    if (!s) return;
    presentToSurface(*w, s, image, dirty);
}

// On Wayland: straight into the compositor's shared memory, at the screen's own resolution (the
// zoom times the output scale), so that an integer product is drawn pixel for pixel.
void SdlHost::presentShared(Window& w, const Bitmap& image, std::span<const Rect> dirty)
{
    if (!w.visible) return; // a picture before the window has its place on the desktop is refused
    int width = 0, height = 0, units = 0, unitsHigh = 0;
    SDL_GetWindowSizeInPixels(w.sdl, &width, &height);
    SDL_GetWindowSize(w.sdl, &units, &unitsHigh);
    const int scale = units > 0 ? std::max(1, width / units) : 1;
    shm::WindowPicture how;
    how.pixels = {width, height};
    how.zoom = Zoom(zoom_.percent() * scale);
    how.unitZoom = zoom_;
    how.key = w.shapeKey;
    how.inputAreas = &w.inputAreas;
    shm::presentWindow(*w.shm, image, dirty, how);
}

// Into the window's surface at the zoom (100 % included): the changed window areas become the
// screen areas that show them.
void SdlHost::presentToSurface(Window& w, SDL_Surface* s, const Bitmap& image, std::span<const Rect> dirty)
{
    const Rect whole = Rect::ofSize(0, 0, image.width(), image.height());
    std::vector<Rect> areas;
    if (s != w.surface || dirty.empty()) {
        areas.push_back(whole);
    } else {
        for (const Rect& d : dirty)
            if (const Rect r = d.intersect(whole); !r.empty()) areas.push_back(r);
    }
    w.surface = s;
    if (areas.empty()) return;
    const Rect surface = Rect::ofSize(0, 0, s->w, s->h);
    std::vector<SDL_Rect> rects;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const SDL_PixelFormat* f = s->format;
    const bool plain32 = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    std::vector<std::uint8_t> scratch;
    for (const Rect& a : areas) {
        const Rect r = zoom_.screenArea(a, image.size()).intersect(surface);
        if (r.empty()) continue;
        if (plain32) {
            drawZoomed(image, zoom_, r, static_cast<std::uint8_t*>(s->pixels), s->pitch,
                       PixelLayout{f->Rshift, f->Gshift, f->Bshift, f->Amask});
        } else {
            // Other pixel formats: drawn in 32 bits, then converted by SDL.
            const int pitch = 4 * r.width();
            scratch.assign(std::size_t(pitch) * std::size_t(r.height()), 0);
            drawZoomed(image, zoom_, r, scratch.data(), pitch, PixelLayout{}, Point{r.left, r.top});
            SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_RGB888, scratch.data(), pitch, f->format,
                              static_cast<std::uint8_t*>(s->pixels) + std::size_t(r.top) * std::size_t(s->pitch) +
                                  std::size_t(r.left) * f->BytesPerPixel,
                              s->pitch);
        }
        rects.push_back(SDL_Rect{r.left, r.top, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(w.sdl, rects.data(), int(rects.size()));
    if (w.shaped && w.shapeKey) applyShape(w, &image, areas);
}

void SdlHost::minimizeApp()
{
    const DisplayWait waiting;
    for (auto& [id, w] : windows_)
        if (w.visible) SDL_MinimizeWindow(w.sdl);
}

void SdlHost::restoreApp()
{
    const DisplayWait waiting;
    for (auto& [id, w] : windows_)
        if (w.visible && (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(w.sdl);
}

bool SdlHost::appMinimized()
{
    const DisplayWait waiting;
    for (auto& [id, w] : windows_)
        if (w.visible && (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_MINIMIZED)) return true;
    return false;
}

// --- moving a window with the pointer ---

namespace {

SDL_HitTestResult hitTest(SDL_Window* window, const SDL_Point* at, void* host)
{
    return static_cast<SdlHost*>(host)->desktopMovesAt(window, at->x, at->y) ? SDL_HITTEST_DRAGGABLE
                                                                             : SDL_HITTEST_NORMAL;
}

} // namespace

// A Wayland client cannot place its own windows, so there only the compositor can move one.
// On X11 a window manager that offers to move windows on request (the extended window manager
// hints' move-resize message) does it better than we can; without one we move it ourselves.
// Windows moves a window by the caption area the hit test marks.
bool SdlHost::desktopCanMove(SDL_Window* any)
{
    if (desktopMoves_) return *desktopMoves_;
    bool can = driver_ == "wayland" || driver_ == "windows";
    if (driver_ == "x11") can = sdlx11::windowManagerMoves(any);
    desktopMoves_ = can;
    return can;
}

void SdlHost::setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w) return;
    w->moveArea = std::move(area);
    installMoveArea(*w);
}

void SdlHost::installMoveArea(Window& w)
{
    if (w.moveArea && desktopCanMove(w.sdl)) SDL_SetWindowHitTest(w.sdl, hitTest, this);
}

bool SdlHost::desktopMovesAt(SDL_Window* window, int x, int y)
{
    if (cursorHidden_ || drag_) return false;
    const Window* w = find(idOfSdl(SDL_GetWindowID(window)));
    return w && w->visible && w->moveArea && w->moveArea(Point{zoom_.toWindow(x), zoom_.toWindow(y)});
}

void SdlHost::startWindowMove(std::uint32_t id)
{
    const DisplayWait waiting;
    Window* w = find(id);
    if (!w || !(buttons_ & ssLeft) || lastClientWindow_ != id) return;
    drag_ = Drag{id, lastClient_};
}

void SdlHost::followDrag()
{
    Window* w = drag_ ? find(drag_->window) : nullptr;
    if (!w) {
        drag_.reset();
        return;
    }
    // The pointer's screen position, not the event's window coordinates: those are relative
    // to where the window was when the event was made, and it moves under them.
    const Point g = globalPointer();
    const int x = g.x - drag_->grab.x, y = g.y - drag_->grab.y;
    const Point at = screenPlace(*w);
    if (x == at.x && y == at.y) return;
    w->bounds = w->bounds.offset(zoom_.toWindow(x) - w->bounds.left, zoom_.toWindow(y) - w->bounds.top);
    SDL_SetWindowPosition(w->sdl, x, y);
}

// --- pointer ---

Point SdlHost::pointerPos()
{
    const DisplayWait waiting;
    dropOldWarps();
    if (!warps_.empty()) return warps_.back().asked;
    // Inside one of our windows the last move event is exact; the global state can lag behind
    // pointer moves that the desktop made without a device.
    if (!drag_) {
        if (SDL_Window* f = SDL_GetMouseFocus(); f && idOfSdl(SDL_GetWindowID(f))) {
            Window* w = find(idOfSdl(SDL_GetWindowID(f)));
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const Point at = currentPlace(*w);
            return {at.x + zoom_.toWindow(x), at.y + zoom_.toWindow(y)};
        }
    }
    const Point g = globalPointer();
    return {zoom_.toWindow(g.x), zoom_.toWindow(g.y)};
}

// A warp whose motion has not come back soon went where we get no motions (outside our
// windows); it says nothing about the pointer any more.
void SdlHost::dropOldWarps()
{
    constexpr std::uint32_t warpEchoMs = 200;
    const std::uint32_t now = tickCount();
    std::erase_if(warps_, [now](const Warp& w) { return now - w.at > warpEchoMs; });
}

void SdlHost::setPointerPos(Point screen)
{
    const DisplayWait waiting;
    const Point to{zoom_.toScreen(screen.x), zoom_.toScreen(screen.y)};
    SDL_WarpMouseGlobal(to.x, to.y);
    constexpr std::size_t remembered = 8;
    if (warps_.size() == remembered) warps_.erase(warps_.begin());
    warps_.push_back(Warp{to, screen, tickCount()});
}

void SdlHost::setPointerShape(const CursorImage* shape, bool hidden)
{
    const DisplayWait waiting;
    if (hidden) {
        if (!cursorHidden_) SDL_ShowCursor(SDL_DISABLE);
        cursorHidden_ = true;
        return;
    }
    // At a zoom the game's own shapes grow and shrink with the windows.
    CursorImage zoomed;
    if (shape && !zoom_.identity() && wellFormed(*shape)) {
        zoomed = zoomedCursor(*shape, zoom_);
        shape = &zoomed;
    }
    SDL_Cursor* c = SDL_GetDefaultCursor();
    if (shape && wellFormed(*shape)) {
        auto same = [shape](const Cursor& k) {
            return k.image.width == shape->width && k.image.height == shape->height &&
                   k.image.hotSpot == shape->hotSpot && k.image.rgba == shape->rgba;
        };
        auto it = std::find_if(cursors_.begin(), cursors_.end(), same);
        if (it != cursors_.end()) {
            c = it->sdl;
        } else if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(shape->rgba.data()),
                                                                       shape->width, shape->height, 32,
                                                                       shape->width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_Cursor* made = SDL_CreateColorCursor(s, shape->hotSpot.x, shape->hotSpot.y);
            SDL_FreeSurface(s);
            if (made) {
                cursors_.push_back(Cursor{*shape, made});
                c = made;
            }
        }
    }
    if (c != shownCursor_) {
        SDL_SetCursor(c);
        shownCursor_ = c;
    }
    if (cursorHidden_) SDL_ShowCursor(SDL_ENABLE);
    cursorHidden_ = false;
}

} // namespace platform
