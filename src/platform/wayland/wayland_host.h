// The real desktop on a Wayland compositor, spoken to directly: the main window is a toplevel
// of its own, every later window (the message windows) a subsurface of it, so that it stands
// exactly where the program puts it and the main window keeps the keyboard. Pictures go
// through shared memory, keys through xkbcommon, pointer shapes are our own pictures. Sound
// and documents are the desktop backends' shared ones (platform/sound, the system's opener).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/os/display_watch.h"
#include "platform/wayland/wayland_handle.h"

namespace platform::shm {
class ShmSurface;
}

namespace platform {

class WaylandHost : public DesktopHost {
public:
    // Connects to the compositor WAYLAND_DISPLAY names. Without one, or one that lacks what
    // every window needs (a compositor, subsurfaces, shared memory, the desktop shell):
    // nullptr, and `error` says why in one line.
    static std::unique_ptr<WaylandHost> create(std::string& error);
    ~WaylandHost() override;
    WaylandHost(const WaylandHost&) = delete;
    WaylandHost& operator=(const WaylandHost&) = delete;

    void postRaiseRequest(std::string caption, std::string activationToken = {}) override;
    void changeZoom(int percent) override;
    Size screenPixels() override;
    Size workAreaPixels() override;
    int desktopScale() override;

    std::uint32_t tickCount() override;
    void sleep(std::uint32_t ms) override;
    bool pollEvent(HostEvent& out) override;
    void waitEvent(std::optional<std::uint32_t> deadline) override;

    std::uint32_t createWindow(const WindowSpec& spec) override;
    void destroyWindow(std::uint32_t id) override;
    void setWindowBounds(std::uint32_t id, const Rect& screenBounds) override;
    Rect windowBounds(std::uint32_t id) override;
    void setWindowCaption(std::uint32_t id, const std::string& caption) override;
    void showWindow(std::uint32_t id, bool visible) override;
    void raiseWindow(std::uint32_t id) override;
    void setWindowShapeKey(std::uint32_t id, std::optional<Color> key) override;
    void startWindowMove(std::uint32_t id) override;
    void setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area) override;
    void present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty) override;
    void minimizeApp() override;
    void restoreApp() override;
    bool appMinimized() override;

    Point pointerPos() override;
    void setPointerPos(Point screen) override;
    void setPointerShape(const CursorImage* shape, bool hidden) override;

    // The compositor's event handlers (called from its listeners).
    struct Listeners;
    friend struct Listeners;
    struct Mailbox;

private:
    struct Window {
        std::string caption;
        Rect bounds; // window units; a subsurface's as the program set it or dragged it
        bool toplevel = false;
        bool visible = false;
        bool configured = false; // a toplevel that the compositor has answered
        wayland::Handle<wl_surface> surface;
        wayland::Handle<xdg_surface> xdg;
        wayland::Handle<xdg_toplevel> top;
        wayland::Handle<wl_subsurface> sub;
        Point at;                  // a subsurface's place on the main surface, in the compositor's units
        bool firstPicture = false; // a subsurface shown, its first picture not yet sent
        std::unique_ptr<shm::ShmSurface> shm;
        std::optional<Color> shapeKey;
        std::vector<Rect> inputAreas; // where a shaped one takes the pointer
        std::function<bool(Point)> moveArea;
    };
    struct CursorPicture {
        CursorImage source;
        wayland::Handle<wl_buffer> buffer;
        void* pixels = nullptr; // its shared memory, mapped
        std::size_t bytes = 0;
        Point hotSpot; // in the compositor's units
        CursorPicture() = default;
        CursorPicture(const CursorPicture&) = delete;
        CursorPicture& operator=(const CursorPicture&) = delete;
        ~CursorPicture();
    };
    struct Raise {
        std::string caption, token;
    };

    WaylandHost();
    bool connect(std::string& error);
    Window* find(std::uint32_t id);
    std::uint32_t idOfSurface(wl_surface* s) const;
    Window* mainWindow();
    Size unitsOf(const Window& w) const;
    void pump(int timeoutMs);
    [[noreturn]] void lost();
    void flush();
    void takeMail();
    void takeStopSignals();
    void mapToplevel(Window& w);
    void unmapToplevel(Window& w);
    void placeSub(std::uint32_t id, Window& w);
    void stackSub(std::uint32_t id, Window& w);
    void commitMain();
    void setKeyTarget(std::uint32_t id);
    std::uint32_t topVisibleSub(std::uint32_t except) const;
    void activate(Window& w, const std::string& token);
    std::uint32_t windowAt(Point onMain) const;
    Point localOf(std::uint32_t id, Point onMain) const;
    void routePointer();
    void followDrag();
    void settleFocus();
    void applyCursor();
    CursorPicture* cursorPicture(const CursorImage& shape);
    bool defaultCursor();
    void repeatKeys();
    Point pointerOnMain() const;

    // The compositor's events.
    void onGlobal(wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version);
    void onGlobalRemove(std::uint32_t name);
    void onSeatCapabilities(std::uint32_t caps);
    void onPointerEnter(std::uint32_t serial, wl_surface* s, double x, double y);
    void onPointerLeave(wl_surface* s);
    void onPointerMotion(double x, double y);
    void onPointerButton(std::uint32_t serial, std::uint32_t button, std::uint32_t state);
    void onKeymap(std::uint32_t format, int fd, std::uint32_t size);
    void onKeyboardEnter(std::uint32_t serial, wl_surface* s);
    void onKeyboardLeave(wl_surface* s);
    void onKey(std::uint32_t serial, std::uint32_t key, std::uint32_t state);
    void onModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    void onRepeatInfo(std::int32_t rate, std::int32_t delay);
    void onXdgConfigure(xdg_surface* s, std::uint32_t serial);
    void onToplevelClose(xdg_toplevel* t);
    void onOutputMode(wl_output* o, std::uint32_t flags, std::int32_t width, std::int32_t height);
    void onOutputScale(wl_output* o, std::int32_t factor);
    void onActivationToken(std::string token);

    // Declared in the order they are made: each goes before what it was made from.
    wayland::Handle<wl_display> display_;
    wayland::Handle<wl_registry> registry_;
    wayland::Handle<wl_compositor> compositor_;
    wayland::Handle<wl_subcompositor> subcompositor_;
    wayland::Handle<wl_shm> shm_;
    wayland::Handle<xdg_wm_base> wmBase_;
    wayland::Handle<xdg_activation_v1> activation_;
    wayland::Handle<wl_seat> seat_;
    std::uint32_t seatName_ = 0;
    wayland::Handle<wl_pointer> pointer_;
    wayland::Handle<wl_keyboard> keyboard_;
    struct Output {
        wayland::Handle<wl_output> output;
        std::uint32_t name = 0;
        Size mode;
        int scale = 1;
    };
    std::vector<Output> outputs_;

    std::map<std::uint32_t, Window> windows_;
    std::vector<std::uint32_t> stack_; // the visible subsurfaces, lowest first
    std::uint32_t nextId_ = 1;
    std::uint32_t mainId_ = 0; // the first window: the toplevel the others are subsurfaces of

    // Pointer.
    // The subsurfaces take no input of their own: the pointer is the main surface's, and each
    // event goes to the window of ours it is over (or that holds its press).
    bool pointerIn_ = false;
    double pointerX_ = 0, pointerY_ = 0; // on the main surface, in the compositor's units
    std::uint32_t pointerWindow_ = 0;    // the window the pointer counts for now
    std::uint32_t enterSerial_ = 0;
    std::uint32_t inputSerial_ = 0; // of the last press or key: what a move or an activation needs
    unsigned buttons_ = 0;
    std::uint32_t pressWindow_ = 0;
    Point pressAt_; // where on it, in the compositor's units
    struct Drag {
        std::uint32_t window = 0;
        Point grab; // the pointer on the window when the move started, in the compositor's units
    };
    std::optional<Drag> drag_;
    // While a window shown waits for the compositor's first word on it, the wait for events is
    // a wait for the compositor (it owes the answer), from the first such wait on.
    std::optional<DisplayWait> owedAnswer_;
    wayland::Handle<wl_surface> cursorSurface_;
    std::vector<std::unique_ptr<CursorPicture>> cursors_;
    const CursorImage* shape_ = nullptr; // what the application shows now (none: the arrow)
    CursorImage shapeCopy_;
    bool cursorHidden_ = false;
    wayland::Handle<wl_cursor_theme> theme_;
    bool themeTried_ = false;

    // Keyboard.
    wayland::Handle<xkb_context> xkb_;
    wayland::Handle<xkb_keymap> keymap_;
    wayland::Handle<xkb_state> keyState_;
    unsigned mods_ = 0;
    std::uint32_t keyTarget_ = 0; // the window that takes the keys while the application has them
    bool appActive_ = false;
    bool keyboardIn_ = false; // the compositor's keyboard focus is ours
    bool minimized_ = false;
    std::int32_t repeatRate_ = 25, repeatDelay_ = 600;
    std::uint32_t repeatKey_ = 0; // the evdev code of the key held down, 0: none
    int repeatVirtual_ = 0;
    std::uint32_t repeatNext_ = 0;

    std::shared_ptr<Mailbox> mailbox_;
    std::string activationToken_; // of the raise request being handled
};

} // namespace platform
