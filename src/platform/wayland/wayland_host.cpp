// A Wayland client of our own for the window layer: registry, toplevel and subsurfaces, seat
// input, pointer pictures, output scale, activation, and one event loop over the connection.
#include "platform/wayland/wayland_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/keyed_picture.h"
#include "platform/os/places.h"
#include "platform/os/services.h"
#include "platform/os/start_watch.h"
#include "platform/shm/shm_surface.h"
#include "platform/sound/sdl_sound.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform {

namespace {

constexpr std::uint32_t leftButton = 0x110; // the kernel's BTN_LEFT, BTN_RIGHT, BTN_MIDDLE
constexpr std::uint32_t rightButton = 0x111;
constexpr std::uint32_t middleButton = 0x112;

std::optional<MouseButton> buttonOf(std::uint32_t b)
{
    switch (b) {
    case leftButton: return MouseButton::Left;
    case rightButton: return MouseButton::Right;
    case middleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The classic virtual-key numbers the layer uses, from the key's unshifted symbol (letters and
// digits as on the key, whatever modifier is held) and, for the keypad, from the key itself as
// it does not depend on Num Lock; 0 for keys without one.
int virtualKey(xkb_keysym_t sym, std::uint32_t evdev)
{
    switch (evdev) { // keypad digits and Enter
    case 82: return 96;
    case 79: return 97;
    case 80: return 98;
    case 81: return 99;
    case 75: return 100;
    case 76: return 101;
    case 77: return 102;
    case 71: return 103;
    case 72: return 104;
    case 73: return 105;
    case 96: return keyReturn;
    case 78: return keyAdd;
    case 74: return keySubtract;
    default: break;
    }
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + int(sym - XKB_KEY_a);
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + int(sym - XKB_KEY_A);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + int(sym - XKB_KEY_0);
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return keyF1 + int(sym - XKB_KEY_F1);
    switch (sym) {
    case XKB_KEY_Escape: return keyEscape;
    case XKB_KEY_Return: return keyReturn;
    case XKB_KEY_space: return keySpace;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return keyShift;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return keyControl;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_ISO_Level3_Shift: return keyAlt;
    case XKB_KEY_BackSpace: return 8;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return 9;
    case XKB_KEY_Pause: return 19;
    case XKB_KEY_Prior: return 33;
    case XKB_KEY_Next: return 34;
    case XKB_KEY_End: return keyEnd;
    case XKB_KEY_Home: return keyHome;
    case XKB_KEY_Left: return keyLeft;
    case XKB_KEY_Up: return keyUp;
    case XKB_KEY_Right: return keyRight;
    case XKB_KEY_Down: return keyDown;
    case XKB_KEY_Insert: return 45;
    case XKB_KEY_Delete: return 46;
    case XKB_KEY_plus:
    case XKB_KEY_equal: return keyOemPlus; // "+" shares its key with "=" on some layouts
    case XKB_KEY_minus: return keyOemMinus;
    default: return 0;
    }
}

std::uint32_t nowMs()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool reached(std::uint32_t now, std::uint32_t t) { return std::int32_t(now - t) >= 0; }

// Reads of the connection in one pump at most, so that a flood cannot hold the loop.
constexpr int maxReadsPerPump = 256;

// How long the compositor may take to answer the connection.
constexpr int displayAnswerSeconds = 5;

} // namespace

// What other threads hand to the user-interface thread (raise requests, a document's opener
// that failed, a stop signal), with the wake-up of its wait. Shared: a document's watcher may
// outlive the host.
struct WaylandHost::Mailbox {
    std::mutex mutex;
    std::vector<Raise> raises;
    std::vector<std::string> failedDocuments;
    bool stop = false;
    int wakeFd = -1;

    template <class F>
    void post(F&& put)
    {
        std::lock_guard lock(mutex);
        put(*this);
        const std::uint64_t one = 1;
        if (wakeFd >= 0) (void)!write(wakeFd, &one, sizeof one);
    }
};

// The C listeners: each hands its event to the host's member of the same meaning.
struct WaylandHost::Listeners {
    static WaylandHost* host(void* data) { return static_cast<WaylandHost*>(data); }

    static void global(void* d, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version)
    {
        host(d)->onGlobal(r, name, interface, version);
    }
    static void globalRemove(void* d, wl_registry*, std::uint32_t name) { host(d)->onGlobalRemove(name); }
    static constexpr wl_registry_listener registry{global, globalRemove};

    static void ping(void*, xdg_wm_base* b, std::uint32_t serial) { xdg_wm_base_pong(b, serial); }
    static constexpr xdg_wm_base_listener wmBase{ping};

    static void capabilities(void* d, wl_seat*, std::uint32_t caps) { host(d)->onSeatCapabilities(caps); }
    static void seatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener seat{capabilities, seatName};

    static void pEnter(void* d, wl_pointer*, std::uint32_t serial, wl_surface* s, wl_fixed_t x, wl_fixed_t y)
    {
        host(d)->onPointerEnter(serial, s, wl_fixed_to_double(x), wl_fixed_to_double(y));
    }
    static void pLeave(void* d, wl_pointer*, std::uint32_t, wl_surface* s) { host(d)->onPointerLeave(s); }
    static void pMotion(void* d, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
    {
        host(d)->onPointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
    }
    static void pButton(void* d, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t b, std::uint32_t state)
    {
        host(d)->onPointerButton(serial, b, state);
    }
    static void pAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void pFrame(void*, wl_pointer*) {}
    static void pAxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void pAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void pAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void pAxis120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static constexpr wl_pointer_listener pointer{pEnter, pLeave,      pMotion,   pButton,       pAxis,
                                                 pFrame, pAxisSource, pAxisStop, pAxisDiscrete, pAxis120};

    static void kKeymap(void* d, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size)
    {
        host(d)->onKeymap(format, fd, size);
    }
    static void kEnter(void* d, wl_keyboard*, std::uint32_t serial, wl_surface* s, wl_array*)
    {
        host(d)->onKeyboardEnter(serial, s);
    }
    static void kLeave(void* d, wl_keyboard*, std::uint32_t, wl_surface* s) { host(d)->onKeyboardLeave(s); }
    static void kKey(void* d, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key, std::uint32_t state)
    {
        host(d)->onKey(serial, key, state);
    }
    static void kModifiers(void* d, wl_keyboard*, std::uint32_t, std::uint32_t dep, std::uint32_t lat,
                           std::uint32_t loc, std::uint32_t group)
    {
        host(d)->onModifiers(dep, lat, loc, group);
    }
    static void kRepeat(void* d, wl_keyboard*, std::int32_t rate, std::int32_t delay)
    {
        host(d)->onRepeatInfo(rate, delay);
    }
    static constexpr wl_keyboard_listener keyboard{kKeymap, kEnter, kLeave, kKey, kModifiers, kRepeat};

    static void xdgConfigure(void* d, xdg_surface* s, std::uint32_t serial) { host(d)->onXdgConfigure(s, serial); }
    static constexpr xdg_surface_listener xdgSurface{xdgConfigure};

    static void tConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
    static void tClose(void* d, xdg_toplevel* t) { host(d)->onToplevelClose(t); }
    static void tBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
    static void tCapabilities(void*, xdg_toplevel*, wl_array*) {}
    static constexpr xdg_toplevel_listener toplevel{tConfigure, tClose, tBounds, tCapabilities};

    static void oGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          const char*, const char*, std::int32_t)
    {}
    static void oMode(void* d, wl_output* o, std::uint32_t flags, std::int32_t w, std::int32_t h, std::int32_t)
    {
        host(d)->onOutputMode(o, flags, w, h);
    }
    static void oDone(void*, wl_output*) {}
    static void oScale(void* d, wl_output* o, std::int32_t factor) { host(d)->onOutputScale(o, factor); }
    static void oText(void*, wl_output*, const char*) {}
    static constexpr wl_output_listener output{oGeometry, oMode, oDone, oScale, oText, oText};

    static void tokenDone(void* d, xdg_activation_token_v1* t, const char* token)
    {
        xdg_activation_token_v1_destroy(t);
        host(d)->onActivationToken(token ? token : "");
    }
    static constexpr xdg_activation_token_v1_listener activationToken{tokenDone};
};

WaylandHost::WaylandHost() = default;

std::unique_ptr<WaylandHost> WaylandHost::create(std::string& error)
{
    // SIGINT and SIGTERM end the start at any moment; a compositor whose socket takes the
    // connection but never answers gets a few seconds.
    endOnStopSignals();
    std::unique_ptr<WaylandHost> host(new WaylandHost());
    {
        const std::string name = environmentValue("WAYLAND_DISPLAY");
        StartDeadline answer(std::chrono::seconds(displayAnswerSeconds),
                             "the Wayland display \"" + (name.empty() ? std::string("wayland-0") : name) +
                                 "\" does not answer (waited " + std::to_string(displayAnswerSeconds) + " s)");
        if (!host->connect(error)) return nullptr;
    }
    host->sound_ = std::make_unique<SdlSound>();
    std::shared_ptr<Mailbox> box = host->mailbox_; // the watcher may outlive this host
    host->documents_.onFailure(
        [box](std::string path) { box->post([&](Mailbox& b) { b.failedDocuments.push_back(std::move(path)); }); });
    return host;
}

bool WaylandHost::connect(std::string& error)
{
    display_ = wl_display_connect(nullptr);
    if (!display_) {
        const std::string name = environmentValue("WAYLAND_DISPLAY");
        error = "cannot open the display: no Wayland compositor answers at " + (name.empty() ? "wayland-0" : name);
        return false;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &Listeners::registry, this);
    // The globals, then what the seat and the outputs say of themselves.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        error = "cannot open the display: the Wayland compositor broke off the connection";
        return false;
    }
    std::string missing;
    if (!compositor_) missing += " wl_compositor";
    if (!subcompositor_) missing += " wl_subcompositor";
    if (!shm_) missing += " wl_shm";
    if (!wmBase_) missing += " xdg_wm_base";
    if (!missing.empty()) {
        error = "cannot open the display: the Wayland compositor lacks" + missing;
        return false;
    }
    for (const Output& o : outputs_) outputScale_ = std::max(outputScale_, std::clamp(o.scale, 1, 8));
    mailbox_ = std::make_shared<Mailbox>();
    mailbox_->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (mailbox_->wakeFd < 0 || !xkb_) {
        error = "cannot open the display: out of resources";
        return false;
    }
    // The token our own launcher gave us is for our first window; programs we start get none.
    activationToken_ = environmentValue("XDG_ACTIVATION_TOKEN");
    removeEnvironmentValue("XDG_ACTIVATION_TOKEN");
    return true;
}

WaylandHost::~WaylandHost()
{
    endStopSignals();
    sound_.reset();
    if (mailbox_) {
        std::lock_guard lock(mailbox_->mutex);
        if (mailbox_->wakeFd >= 0) close(mailbox_->wakeFd);
        mailbox_->wakeFd = -1;
    }
    if (!display_) return;
    for (auto& [id, w] : windows_) {
        w.shm.reset();
        if (w.top) xdg_toplevel_destroy(w.top);
        if (w.xdg) xdg_surface_destroy(w.xdg);
        if (w.sub) wl_subsurface_destroy(w.sub);
        if (w.surface) wl_surface_destroy(w.surface);
    }
    windows_.clear();
    for (auto& c : cursors_) {
        if (c->buffer) wl_buffer_destroy(c->buffer);
        if (c->pixels) munmap(c->pixels, c->bytes);
    }
    if (theme_) wl_cursor_theme_destroy(theme_);
    if (cursorSurface_) wl_surface_destroy(cursorSurface_);
    if (keyState_) xkb_state_unref(keyState_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    if (pointer_) wl_pointer_release(pointer_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    if (seat_) wl_seat_destroy(seat_);
    for (Output& o : outputs_) wl_output_destroy(o.output);
    if (activation_) xdg_activation_v1_destroy(activation_);
    if (wmBase_) xdg_wm_base_destroy(wmBase_);
    if (shm_) wl_shm_destroy(shm_);
    if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
    if (compositor_) wl_compositor_destroy(compositor_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// --- globals ---

void WaylandHost::onGlobal(wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto bind = [&](const wl_interface* i, std::uint32_t upTo) {
        return wl_registry_bind(r, name, i, std::min(version, upTo));
    };
    const std::string_view what(interface);
    if (what == wl_compositor_interface.name && !compositor_) {
        if (version >= 4) compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (what == wl_subcompositor_interface.name && !subcompositor_) {
        subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
    } else if (what == wl_shm_interface.name && !shm_) {
        shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (what == xdg_wm_base_interface.name && !wmBase_) {
        wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
        xdg_wm_base_add_listener(wmBase_, &Listeners::wmBase, this);
    } else if (what == xdg_activation_v1_interface.name && !activation_) {
        activation_ = static_cast<xdg_activation_v1*>(bind(&xdg_activation_v1_interface, 1));
    } else if (what == wl_seat_interface.name && !seat_) {
        if (version < 3) return; // too old to let its pointer and keyboard go again
        seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        seatName_ = name;
        wl_seat_add_listener(seat_, &Listeners::seat, this);
    } else if (what == wl_output_interface.name) {
        if (version < 2) return;
        Output o;
        o.output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
        o.name = name;
        wl_output_add_listener(o.output, &Listeners::output, this);
        outputs_.push_back(o);
    }
}

void WaylandHost::onGlobalRemove(std::uint32_t name)
{
    // An output unplugged: the others still hold the windows. A seat gone: no more input.
    for (auto it = outputs_.begin(); it != outputs_.end(); ++it)
        if (it->name == name) {
            wl_output_destroy(it->output);
            outputs_.erase(it);
            return;
        }
    if (seat_ && name == seatName_) {
        onSeatCapabilities(0);
        wl_seat_destroy(seat_);
        seat_ = nullptr;
    }
}

void WaylandHost::onOutputMode(wl_output* o, std::uint32_t flags, std::int32_t width, std::int32_t height)
{
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    for (Output& out : outputs_)
        if (out.output == o) out.mode = {width, height};
}

void WaylandHost::onOutputScale(wl_output* o, std::int32_t factor)
{
    for (Output& out : outputs_)
        if (out.output == o) out.scale = factor;
}

void WaylandHost::onSeatCapabilities(std::uint32_t caps)
{
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER, keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &Listeners::pointer, this);
    } else if (!pointer && pointer_) {
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
        pointerWindow_ = 0;
        drag_.reset();
        buttons_ = 0;
    }
    if (keyboard && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &Listeners::keyboard, this);
    } else if (!keyboard && keyboard_) {
        wl_keyboard_release(keyboard_);
        keyboard_ = nullptr;
        repeatKey_ = 0;
    }
}

// --- the connection ---

// The compositor has gone, or told us off: as when the X server goes, the program ends with
// a message (nothing it shows is there any more).
void WaylandHost::lost()
{
    const int e = wl_display_get_error(display_);
    std::fprintf(stderr, "kalotta: the connection to the Wayland compositor was lost: %s\n",
                 std::strerror(e ? e : EPIPE));
    std::exit(1);
}

void WaylandHost::flush()
{
    while (wl_display_flush(display_) < 0) {
        if (errno != EAGAIN) lost();
        pollfd p{wl_display_get_fd(display_), POLLOUT, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR) lost();
    }
}

// Reads and handles what the compositor sent, waiting up to timeoutMs for it (-1: no limit),
// or until another thread wakes us.
void WaylandHost::pump(int timeoutMs)
{
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) lost();
    flush();
    pollfd p[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {mailbox_->wakeFd, POLLIN, 0}};
    const int n = poll(p, 2, timeoutMs);
    if (n > 0 && (p[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_) < 0) lost();
    } else {
        wl_display_cancel_read(display_);
        if (n < 0 && errno != EINTR) lost();
    }
    if (wl_display_dispatch_pending(display_) < 0) lost();
    // Whatever else has come is read at once: a compositor drops a client that lets its
    // events pile up (a fast pointer sends hundreds a second), and moves coalesce here.
    for (int more = 0; n > 0 && more < maxReadsPerPump; ++more) {
        while (wl_display_prepare_read(display_) != 0)
            if (wl_display_dispatch_pending(display_) < 0) lost();
        pollfd again{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&again, 1, 0) <= 0 || !(again.revents & (POLLIN | POLLERR | POLLHUP))) {
            wl_display_cancel_read(display_);
            break;
        }
        if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) lost();
    }
    settleFocus();
    if (n > 0 && (p[1].revents & POLLIN)) {
        std::uint64_t count = 0;
        (void)!read(mailbox_->wakeFd, &count, sizeof count);
    }
    takeMail();
    repeatKeys();
    flush();
}

void WaylandHost::postRaiseRequest(std::string caption, std::string activationToken)
{
    mailbox_->post([&](Mailbox& box) { box.raises.push_back(Raise{std::move(caption), std::move(activationToken)}); });
}

void WaylandHost::takeMail()
{
    std::vector<Raise> raises;
    std::vector<std::string> failed;
    bool stop = false;
    {
        std::lock_guard lock(mailbox_->mutex);
        raises.swap(mailbox_->raises);
        failed.swap(mailbox_->failedDocuments);
        stop = std::exchange(mailbox_->stop, false);
    }
    for (Raise& r : raises) {
        // The token goes with the raise it came with: the next raise of the main window.
        if (!r.token.empty()) activationToken_ = r.token;
        HostEvent h;
        h.type = HostEvent::Type::RaiseRequest;
        h.text = std::move(r.caption);
        events_.push(std::move(h));
    }
    for (std::string& path : failed) {
        HostEvent h;
        h.type = HostEvent::Type::DocumentFailed;
        h.text = std::move(path);
        events_.push(std::move(h));
    }
    if (stop) {
        events_.push(HostEvent::Type::Quit);
    }
}

// From the first look at the events on, the program runs: a stop signal asks it to end, as
// closing the session does.
void WaylandHost::takeStopSignals()
{
    std::shared_ptr<Mailbox> box = mailbox_;
    DesktopHost::takeStopSignals([box] { box->post([](Mailbox& b) { b.stop = true; }); });
}

// --- clock and events ---

std::uint32_t WaylandHost::tickCount() { return nowMs(); }

void WaylandHost::sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WaylandHost::pollEvent(HostEvent& out)
{
    takeStopSignals();
    if (events_.empty()) pump(0);
    return events_.take(out);
}

void WaylandHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    takeStopSignals();
    for (;;) {
        if (events_.empty()) pump(0);
        if (!events_.empty()) return;
        std::optional<std::uint32_t> limit = deadline;
        if (repeatKey_ && (!limit || std::int32_t(repeatNext_ - *limit) < 0)) limit = repeatNext_;
        int timeout = -1;
        if (limit) {
            const std::int32_t remaining = std::int32_t(*limit - tickCount());
            if (remaining <= 0) {
                if (deadline && reached(tickCount(), *deadline)) return;
                continue;
            }
            timeout = int(remaining);
        }
        pump(timeout);
        if (!events_.empty() || (deadline && reached(tickCount(), *deadline))) return;
    }
}

void WaylandHost::repeatKeys()
{
    if (!repeatKey_ || repeatRate_ <= 0) return;
    const std::uint32_t now = tickCount();
    if (!reached(now, repeatNext_)) return;
    HostEvent h;
    h.type = HostEvent::Type::KeyDown;
    h.window = keyTarget_;
    h.key = repeatVirtual_;
    h.shift = mods_ | buttons_;
    events_.push(h);
    repeatNext_ = now + std::uint32_t(std::max(1, 1000 / repeatRate_));
}

// --- screen ---

// The first output, in the compositor's units. A compositor that names no output size gets
// the benefit of the doubt: the windows are made, and it shows what it can.
Size WaylandHost::screenPixels()
{
    if (outputs_.empty() || outputs_.front().mode.width <= 0) return {16384, 16384};
    const Output& o = outputs_.front();
    const int scale = std::max(1, o.scale);
    return {o.mode.width / scale, o.mode.height / scale};
}

Size WaylandHost::workAreaPixels()
{
    if (outputs_.empty() || outputs_.front().mode.width <= 0) return {16384, 16384};
    return outputs_.front().mode;
}

int WaylandHost::desktopScale() { return outputScale_; }

// Every window keeps its size and place in window units and is drawn anew at the factor: new
// buffers of the new size, the message windows' places, the pointer pictures.
void WaylandHost::changeZoom(int percent)
{
    if (!rezoom(percent)) return;
    drag_.reset();
    for (auto& c : cursors_) {
        if (c->buffer) wl_buffer_destroy(c->buffer);
        if (c->pixels) munmap(c->pixels, c->bytes);
    }
    cursors_.clear();
    for (auto& [id, w] : windows_) {
        w.inputAreas.clear();
        if (w.top) {
            const Size u = unitsOf(w);
            xdg_toplevel_set_min_size(w.top, u.width, u.height);
            xdg_toplevel_set_max_size(w.top, u.width, u.height);
        }
        if (w.sub && w.visible) {
            w.at = Point{-1 << 20, -1 << 20};
            placeSub(id, w);
        }
        if (w.visible) {
            events_.push(HostEvent::Type::Expose, id);
        }
    }
    applyCursor();
    flush();
}

// --- windows ---

WaylandHost::Window* WaylandHost::find(std::uint32_t id)
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WaylandHost::Window* WaylandHost::mainWindow() { return find(mainId_); }

std::uint32_t WaylandHost::idOfSurface(wl_surface* s) const
{
    for (const auto& [id, w] : windows_)
        if (w.surface == s) return id;
    return 0;
}

Size WaylandHost::unitsOf(const Window& w) const
{
    return {std::max(1, zoom_.toScreen(w.bounds.width())), std::max(1, zoom_.toScreen(w.bounds.height()))};
}

std::uint32_t WaylandHost::createWindow(const WindowSpec& spec)
{
    Window w;
    w.caption = spec.caption;
    w.bounds = spec.bounds;
    // The program's first window is its main window: the desktop's toplevel with the taskbar
    // entry. The later ones come and go over it, where the program places them.
    Window* main = mainWindow();
    w.toplevel = !main;
    w.surface = wl_compositor_create_surface(compositor_);
    if (!w.surface) return 0;
    wl_surface_set_buffer_scale(w.surface, outputScale_);
    if (!w.toplevel) {
        w.sub = wl_subcompositor_get_subsurface(subcompositor_, w.surface, main->surface);
        // Its own pictures show as it draws them, not with the main window's next one.
        wl_subsurface_set_desync(w.sub);
        // It takes no input itself: a compositor would hand it the keyboard at a click and,
        // when it goes, to nobody; the main surface takes the pointer for it (it stands over
        // the main window).
        wl_region* none = wl_compositor_create_region(compositor_);
        wl_surface_set_input_region(w.surface, none);
        wl_region_destroy(none);
    }
    w.shm = shm::ShmSurface::create(display_, w.surface);
    if (!w.shm) {
        if (w.sub) wl_subsurface_destroy(w.sub);
        wl_surface_destroy(w.surface);
        return 0;
    }
    const std::uint32_t id = nextId_++;
    if (w.toplevel) mainId_ = id;
    windows_.emplace(id, std::move(w));
    return id;
}

void WaylandHost::destroyWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w) return;
    showWindow(id, false);
    if (drag_ && drag_->window == id) drag_.reset();
    if (pressWindow_ == id) pressWindow_ = 0;
    if (pointerWindow_ == id) pointerWindow_ = 0;
    w->shm.reset();
    if (w->sub) wl_subsurface_destroy(w->sub);
    wl_surface_destroy(w->surface);
    if (id == mainId_) mainId_ = 0;
    windows_.erase(id);
    flush();
}

void WaylandHost::setWindowBounds(std::uint32_t id, const Rect& b)
{
    Window* w = find(id);
    if (!w) return;
    const bool resized = b.width() != w->bounds.width() || b.height() != w->bounds.height();
    w->bounds = b;
    if (w->top && resized) {
        const Size u = unitsOf(*w);
        xdg_toplevel_set_min_size(w->top, u.width, u.height);
        xdg_toplevel_set_max_size(w->top, u.width, u.height);
    }
    if (w->sub && w->visible) placeSub(id, *w);
}

Rect WaylandHost::windowBounds(std::uint32_t id)
{
    Window* w = find(id);
    return w ? w->bounds : Rect{};
}

void WaylandHost::setWindowCaption(std::uint32_t id, const std::string& caption)
{
    Window* w = find(id);
    if (!w) return;
    w->caption = caption;
    if (w->top) xdg_toplevel_set_title(w->top, caption.c_str());
}

// A toplevel is shown by giving its surface the role and waiting for the compositor's first
// word on it; its first picture follows that (an Expose once it came).
void WaylandHost::mapToplevel(Window& w)
{
    w.xdg = xdg_wm_base_get_xdg_surface(wmBase_, w.surface);
    xdg_surface_add_listener(w.xdg, &Listeners::xdgSurface, this);
    w.top = xdg_surface_get_toplevel(w.xdg);
    xdg_toplevel_add_listener(w.top, &Listeners::toplevel, this);
    xdg_toplevel_set_title(w.top, w.caption.c_str());
    xdg_toplevel_set_app_id(w.top, KALOTTA_APP_ID);
    // Of one size only: tiling desktops let it float, others offer no resizing.
    const Size u = unitsOf(w);
    xdg_toplevel_set_min_size(w.top, u.width, u.height);
    xdg_toplevel_set_max_size(w.top, u.width, u.height);
    w.configured = false;
    wl_surface_commit(w.surface);
}

void WaylandHost::unmapToplevel(Window& w)
{
    if (w.top) xdg_toplevel_destroy(w.top);
    if (w.xdg) xdg_surface_destroy(w.xdg);
    w.top = nullptr;
    w.xdg = nullptr;
    w.configured = false;
    wl_surface_attach(w.surface, nullptr, 0, 0);
    wl_surface_commit(w.surface);
}

void WaylandHost::onXdgConfigure(xdg_surface* s, std::uint32_t serial)
{
    xdg_surface_ack_configure(s, serial);
    for (auto& [id, w] : windows_)
        if (w.xdg == s && !w.configured) {
            w.configured = true;
            if (w.toplevel && !activationToken_.empty()) activate(w, std::exchange(activationToken_, std::string()));
            events_.push(HostEvent::Type::Expose, id);
        }
}

void WaylandHost::onToplevelClose(xdg_toplevel* t)
{
    for (auto& [id, w] : windows_)
        if (w.top == t) {
            events_.push(HostEvent::Type::CloseRequest, id);
        }
}

// A subsurface stands where the program put it relative to the main window, in the
// compositor's units; the main surface's next commit takes the place on.
void WaylandHost::placeSub(std::uint32_t, Window& w)
{
    const Window* main = mainWindow();
    if (!main) return;
    const Point at{zoom_.toScreen(w.bounds.left - main->bounds.left), zoom_.toScreen(w.bounds.top - main->bounds.top)};
    if (at == w.at) return;
    w.at = at;
    wl_subsurface_set_position(w.sub, at.x, at.y);
    commitMain();
}

void WaylandHost::commitMain()
{
    if (Window* main = mainWindow()) wl_surface_commit(main->surface);
}

// The subsurface above all others of ours.
void WaylandHost::stackSub(std::uint32_t id, Window& w)
{
    std::erase(stack_, id);
    const Window* below = stack_.empty() ? mainWindow() : find(stack_.back());
    if (below) wl_subsurface_place_above(w.sub, below->surface);
    stack_.push_back(id);
    commitMain();
}

std::uint32_t WaylandHost::topVisibleSub(std::uint32_t except) const
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (*it != except) return *it;
    return 0;
}

// Keys go to the window on top, as a window that comes over its owner takes them; the
// application keeps the desktop's keyboard throughout.
void WaylandHost::setKeyTarget(std::uint32_t id)
{
    if (id == keyTarget_) return;
    keyTarget_ = id;
    if (repeatKey_) repeatKey_ = 0;
    if (!appActive_ || !id) return;
    events_.push(HostEvent::Type::WindowActivated, id);
}

void WaylandHost::showWindow(std::uint32_t id, bool visible)
{
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (visible) {
        if (w->toplevel) {
            mapToplevel(*w);
            setKeyTarget(topVisibleSub(0) ? topVisibleSub(0) : id);
        } else {
            w->at = Point{-1 << 20, -1 << 20};
            w->firstPicture = true;
            placeSub(id, *w);
            stackSub(id, *w);
            setKeyTarget(id);
            events_.push(HostEvent::Type::Expose, id); // it shows with its first picture
        }
    } else {
        if (drag_ && drag_->window == id) drag_.reset();
        if (w->toplevel) {
            unmapToplevel(*w);
        } else {
            wl_surface_attach(w->surface, nullptr, 0, 0);
            wl_surface_commit(w->surface);
            std::erase(stack_, id);
            if (keyTarget_ == id) setKeyTarget(topVisibleSub(id) ? topVisibleSub(id) : mainId_);
        }
        w->shm->forget();
    }
    routePointer();
    flush();
}

void WaylandHost::raiseWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w || !w->visible) return;
    if (w->sub) {
        stackSub(id, *w);
        setKeyTarget(id);
    } else {
        const std::string token = std::exchange(activationToken_, std::string());
        if (!appActive_) activate(*w, token);
        setKeyTarget(topVisibleSub(0) ? topVisibleSub(0) : id);
    }
    flush();
}

// To the front with the keyboard: with the token a later start brought from its launcher,
// else with one of our own (which a desktop grants only to the program the player last used;
// others may mark the window instead). Without the protocol there is no way to ask.
void WaylandHost::activate(Window& w, const std::string& token)
{
    if (!activation_ || !w.surface) return;
    if (!token.empty()) {
        xdg_activation_v1_activate(activation_, token.c_str(), w.surface);
        return;
    }
    xdg_activation_token_v1* t = xdg_activation_v1_get_activation_token(activation_);
    xdg_activation_token_v1_add_listener(t, &Listeners::activationToken, this);
    if (seat_ && inputSerial_) xdg_activation_token_v1_set_serial(t, inputSerial_, seat_);
    xdg_activation_token_v1_set_app_id(t, KALOTTA_APP_ID);
    xdg_activation_token_v1_set_surface(t, w.surface);
    xdg_activation_token_v1_commit(t);
}

void WaylandHost::onActivationToken(std::string token)
{
    Window* main = mainWindow();
    if (main && main->visible && !token.empty()) xdg_activation_v1_activate(activation_, token.c_str(), main->surface);
}

void WaylandHost::setWindowShapeKey(std::uint32_t id, std::optional<Color> key)
{
    Window* w = find(id);
    if (!w) return;
    w->shapeKey = key;
    // See-through pixels of the window's own picture, and the pointer only where it is not
    // see-through.
    w->shm->setTranslucent(bool(key));
    w->inputAreas.clear();
    if (!key && w->toplevel) w->shm->clearInputRegion();
    events_.push(HostEvent::Type::Expose, id);
}

void WaylandHost::setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area)
{
    if (Window* w = find(id)) w->moveArea = std::move(area);
}

// Only a subsurface is ours to move: it follows the pointer while the left button is held.
// The toplevel is moved by the compositor (its move area).
void WaylandHost::startWindowMove(std::uint32_t id)
{
    Window* w = find(id);
    if (!w || !w->sub || !(buttons_ & ssLeft) || pressWindow_ != id) return;
    // Held where the press was: moves that came before this call count too.
    drag_ = Drag{id, pressAt_};
    followDrag();
}

// Straight into the compositor's shared memory at the screen's own resolution (the zoom times
// the output scale), so that an integer product is drawn pixel for pixel.
void WaylandHost::present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty)
{
    Window* w = find(id);
    if (!w || image.empty() || !w->visible || (w->toplevel && !w->configured)) return;
    const Size u = unitsOf(*w);
    const int width = u.width * outputScale_, height = u.height * outputScale_;
    const Zoom zoom(zoom_.percent() * outputScale_);
    std::vector<Rect> areas;
    if (dirty.empty()) areas.push_back(Rect::ofSize(0, 0, width, height));
    for (const Rect& d : dirty)
        if (const Rect r = zoom.screenArea(d, image.size()); !r.empty()) areas.push_back(r);
    const std::optional<Color> key = w->shapeKey;
    if (key) { // pending until the picture below is committed with it
        std::vector<Rect> input = opaqueAreas(image, zoom_, *key);
        if (input != w->inputAreas) {
            if (w->toplevel) w->shm->setInputRegion(input);
            w->inputAreas = std::move(input);
        }
    }
    const bool shown = w->shm->present(width, height, areas, [&](const Rect& r, std::uint8_t* pixels, int pitch) {
        drawZoomed(image, zoom, r, pixels, pitch, PixelLayout{});
        if (key) seeThrough(image, zoom, *key, r, pixels, pitch);
    });
    // A subsurface shown again comes back with the main surface's next commit (weston adds it
    // to the main window's picture then): that commit must follow its first picture.
    if (shown && w->sub && w->firstPicture) {
        w->firstPicture = false;
        commitMain();
        flush();
    }
}

void WaylandHost::minimizeApp()
{
    Window* main = mainWindow();
    if (!main || !main->top) return;
    xdg_toplevel_set_minimized(main->top);
    flush();
    // The compositor says nothing of it; the window comes back with the keyboard.
    if (!minimized_) {
        minimized_ = true;
        events_.push(HostEvent::Type::Minimized, mainId_);
    }
}

// A client cannot restore itself on Wayland; asking to come to the front is the nearest.
void WaylandHost::restoreApp()
{
    if (Window* main = mainWindow(); main && main->visible) activate(*main, activationToken_);
}

bool WaylandHost::appMinimized() { return minimized_; }

// --- pointer ---

Point WaylandHost::pointerOnMain() const { return {int(pointerX_), int(pointerY_)}; }

// The topmost window of ours whose (opaque) part holds the point; the main window below all.
std::uint32_t WaylandHost::windowAt(Point p) const
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        const Window& w = windows_.at(*it);
        const Point l{p.x - w.at.x, p.y - w.at.y};
        const Size u = unitsOf(w);
        if (l.x < 0 || l.y < 0 || l.x >= u.width || l.y >= u.height) continue;
        if (w.shapeKey && std::none_of(w.inputAreas.begin(), w.inputAreas.end(), [l](const Rect& r) {
                return l.x >= r.left && l.x < r.right && l.y >= r.top && l.y < r.bottom;
            }))
            continue;
        return *it;
    }
    return mainId_;
}

Point WaylandHost::localOf(std::uint32_t id, Point p) const
{
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.sub) return p;
    return {p.x - it->second.at.x, p.y - it->second.at.y};
}

// The pointer counts for the window it is over now: a move there (and a leave of the one it
// counted for), also when the window came or went under a resting pointer.
void WaylandHost::routePointer()
{
    if (!pointerIn_) return;
    const Point p = pointerOnMain();
    const std::uint32_t id = buttons_ && find(pressWindow_) ? pressWindow_ : windowAt(p);
    if (id != pointerWindow_ && find(pointerWindow_)) {
        events_.push(HostEvent::Type::PointerLeft, pointerWindow_);
    }
    pointerWindow_ = id;
    if (!find(id)) return;
    const Point l = localOf(id, p);
    HostEvent h;
    h.type = HostEvent::Type::MouseMove;
    h.window = id;
    h.x = zoom_.toWindow(l.x);
    h.y = zoom_.toWindow(l.y);
    h.shift = mods_ | buttons_;
    events_.pushMove(h);
}

void WaylandHost::onPointerEnter(std::uint32_t serial, wl_surface* s, double x, double y)
{
    const Window* main = mainWindow();
    if (!main || s != main->surface) return;
    enterSerial_ = serial;
    pointerIn_ = true;
    pointerX_ = x;
    pointerY_ = y;
    applyCursor();
    routePointer();
}

void WaylandHost::onPointerLeave(wl_surface*)
{
    if (pointerIn_ && find(pointerWindow_)) {
        events_.push(HostEvent::Type::PointerLeft, pointerWindow_);
    }
    pointerIn_ = false;
    pointerWindow_ = 0;
    // The compositor's own move took the pointer: no release comes.
    drag_.reset();
}

void WaylandHost::onPointerMotion(double x, double y)
{
    if (!pointerIn_) return;
    pointerX_ = x;
    pointerY_ = y;
    if (drag_) {
        followDrag();
        return;
    }
    routePointer();
}

void WaylandHost::followDrag()
{
    Window* moved = find(drag_->window);
    const Window* main = mainWindow();
    if (!moved || !main) return;
    const Point p = pointerOnMain();
    const Point to{p.x - drag_->grab.x, p.y - drag_->grab.y};
    if (to == moved->at) return;
    moved->bounds = moved->bounds.offset(main->bounds.left + zoom_.toWindow(to.x) - moved->bounds.left,
                                         main->bounds.top + zoom_.toWindow(to.y) - moved->bounds.top);
    moved->at = to;
    wl_subsurface_set_position(moved->sub, to.x, to.y);
    commitMain();
    flush();
}

void WaylandHost::onPointerButton(std::uint32_t serial, std::uint32_t button, std::uint32_t state)
{
    const auto b = buttonOf(button);
    if (!b || !pointerIn_) return;
    const bool press = state == WL_POINTER_BUTTON_STATE_PRESSED;
    const Point p = pointerOnMain();
    HostEvent h;
    h.button = *b;
    if (press) {
        const std::uint32_t id = buttons_ && find(pressWindow_) ? pressWindow_ : windowAt(p);
        Window* w = find(id);
        if (!w) return;
        inputSerial_ = serial;
        const Point l = localOf(id, p);
        h.x = zoom_.toWindow(l.x);
        h.y = zoom_.toWindow(l.y);
        // The title strip of the toplevel: the compositor moves it.
        if (*b == MouseButton::Left && w->top && w->moveArea && !cursorHidden_ && !drag_ && !buttons_ &&
            w->moveArea(Point{h.x, h.y}) && seat_) {
            xdg_toplevel_move(w->top, seat_, serial);
            flush();
            return;
        }
        h.type = HostEvent::Type::MouseDown;
        h.window = id;
        h.shift = mods_ | buttons_;
        buttons_ |= buttonBit(*b);
        pressWindow_ = id;
        pressAt_ = l;
        pointerWindow_ = id;
    } else {
        if (!(buttons_ & buttonBit(*b))) return; // pressed for the compositor's move
        buttons_ &= ~buttonBit(*b);
        if (*b == MouseButton::Left) drag_.reset();
        // The release belongs to the window that had the press.
        h.type = HostEvent::Type::MouseUp;
        h.window = pressWindow_;
        if (!find(h.window)) return;
        const Point l = localOf(h.window, p);
        h.x = zoom_.toWindow(l.x);
        h.y = zoom_.toWindow(l.y);
        h.shift = mods_ | buttons_;
    }
    events_.push(h);
    if (!press && !buttons_) routePointer();
}

// The window layer counts in window units from the main window's place as the program set it
// (the compositor tells no client where its windows are).
Point WaylandHost::pointerPos()
{
    const Window* main = mainWindow();
    const Point p = pointerOnMain();
    const Point origin = main ? Point{main->bounds.left, main->bounds.top} : Point{};
    return {origin.x + zoom_.toWindow(p.x), origin.y + zoom_.toWindow(p.y)};
}

// A Wayland client cannot move the pointer: the shape refresh that would move it and back
// finds it where it is.
void WaylandHost::setPointerPos(Point) {}

void WaylandHost::setPointerShape(const CursorImage* shape, bool hidden)
{
    cursorHidden_ = hidden;
    if (shape) {
        shapeCopy_ = *shape;
        shape_ = &shapeCopy_;
    } else {
        shape_ = nullptr;
    }
    applyCursor();
    flush();
}

// Our own pointer pictures, at the windows' zoom and the screen's resolution; made once per
// picture and kept.
WaylandHost::CursorPicture* WaylandHost::cursorPicture(const CursorImage& shape)
{
    for (auto& c : cursors_)
        if (c->source.width == shape.width && c->source.height == shape.height && c->source.hotSpot == shape.hotSpot &&
            c->source.rgba == shape.rgba)
            return c.get();
    if (shape.width <= 0 || shape.height <= 0 ||
        shape.rgba.size() < std::size_t(shape.width) * std::size_t(shape.height) * 4)
        return nullptr;
    const Zoom zoom(zoom_.percent() * outputScale_);
    // A buffer's sides are whole multiples of its scale.
    const int width = (std::max(1, zoom.toScreen(shape.width)) + outputScale_ - 1) / outputScale_ * outputScale_;
    const int height = (std::max(1, zoom.toScreen(shape.height)) + outputScale_ - 1) / outputScale_ * outputScale_;
    auto c = std::make_unique<CursorPicture>();
    c->source = shape;
    c->bytes = std::size_t(width) * std::size_t(height) * 4;
    const int fd = memfd_create("kalotta-pointer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* p = ftruncate(fd, off_t(c->bytes)) == 0 ? mmap(nullptr, c->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                                  : MAP_FAILED;
    if (p == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    c->pixels = p;
    auto* out = static_cast<std::uint32_t*>(p);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = zoom.toWindow(x), sy = zoom.toWindow(y);
            std::uint32_t v = 0;
            if (sx < shape.width && sy < shape.height) {
                const std::uint8_t* s = &shape.rgba[(std::size_t(sy) * std::size_t(shape.width) + std::size_t(sx)) * 4];
                const std::uint32_t a = s[3]; // the compositor wants it premultiplied
                v = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
            }
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v;
        }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, int(c->bytes));
    c->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    c->hotSpot = {std::min(width - 1, zoom.toScreen(shape.hotSpot.x)) / outputScale_,
                  std::min(height - 1, zoom.toScreen(shape.hotSpot.y)) / outputScale_};
    cursors_.push_back(std::move(c));
    return cursors_.back().get();
}

// The desktop's arrow, from its cursor theme (the library's own when it has none).
bool WaylandHost::defaultCursor()
{
    if (!themeTried_) {
        themeTried_ = true;
        int size = 24;
        if (const int s = std::atoi(environmentValue("XCURSOR_SIZE").c_str()); s > 0 && s <= 256) size = s;
        const std::string name = environmentValue("XCURSOR_THEME");
        theme_ = wl_cursor_theme_load(name.empty() ? nullptr : name.c_str(), size * outputScale_, shm_);
    }
    wl_cursor* arrow = theme_ ? wl_cursor_theme_get_cursor(theme_, "left_ptr") : nullptr;
    if (!arrow && theme_) arrow = wl_cursor_theme_get_cursor(theme_, "default");
    if (!arrow || arrow->image_count < 1) return false;
    wl_cursor_image* image = arrow->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer || image->width % unsigned(outputScale_) || image->height % unsigned(outputScale_)) return false;
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, int(image->hotspot_x) / outputScale_,
                          int(image->hotspot_y) / outputScale_);
    wl_surface_attach(cursorSurface_, buffer, 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, int(image->width), int(image->height));
    wl_surface_commit(cursorSurface_);
    return true;
}

void WaylandHost::applyCursor()
{
    if (!pointer_ || !pointerWindow_) return; // set on the next enter
    if (cursorHidden_) {
        wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
        return;
    }
    if (!cursorSurface_) {
        cursorSurface_ = wl_compositor_create_surface(compositor_);
        wl_surface_set_buffer_scale(cursorSurface_, outputScale_);
    }
    if (!shape_) {
        if (!defaultCursor()) wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
        return;
    }
    CursorPicture* c = cursorPicture(*shape_);
    if (!c) return;
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, c->hotSpot.x, c->hotSpot.y);
    wl_surface_attach(cursorSurface_, c->buffer, 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, 1 << 14, 1 << 14);
    wl_surface_commit(cursorSurface_);
}

// --- keyboard ---

void WaylandHost::onKeymap(std::uint32_t format, int fd, std::uint32_t size)
{
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
        close(fd);
        return;
    }
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return;
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(xkb_, static_cast<const char*>(map), size - 1,
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(map, size);
    if (!keymap) return;
    if (keyState_) xkb_state_unref(keyState_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    keyState_ = xkb_state_new(keymap_);
}

void WaylandHost::onKeyboardEnter(std::uint32_t serial, wl_surface* s)
{
    if (!idOfSurface(s)) return;
    inputSerial_ = serial;
    keyboardIn_ = true;
}

void WaylandHost::onKeyboardLeave(wl_surface*)
{
    keyboardIn_ = false;
    repeatKey_ = 0;
    mods_ = 0;
}

// The keyboard's coming and going counts once all that the compositor sent is read: a leave
// and an enter in one go (a compositor that moves the focus within the program) change nothing.
void WaylandHost::settleFocus()
{
    if (keyboardIn_ == appActive_) return;
    appActive_ = keyboardIn_;
    if (!appActive_) {
        events_.push(HostEvent::Type::AppDeactivated);
        return;
    }
    if (minimized_) {
        minimized_ = false;
        events_.push(HostEvent::Type::Restored, mainId_);
    }
    events_.push(HostEvent::Type::AppActivated);
    if (!keyTarget_) keyTarget_ = mainId_;
    events_.push(HostEvent::Type::WindowActivated, keyTarget_);
}

void WaylandHost::onModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group)
{
    if (!keyState_) return;
    xkb_state_update_mask(keyState_, depressed, latched, locked, 0, 0, group);
    auto on = [this](const char* name) {
        return xkb_state_mod_name_is_active(keyState_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    mods_ = (on(XKB_MOD_NAME_SHIFT) ? ssShift : 0) | (on(XKB_MOD_NAME_CTRL) ? ssCtrl : 0) |
            (on(XKB_MOD_NAME_ALT) ? ssAlt : 0);
}

void WaylandHost::onRepeatInfo(std::int32_t rate, std::int32_t delay)
{
    repeatRate_ = rate;
    repeatDelay_ = delay;
}

void WaylandHost::onKey(std::uint32_t serial, std::uint32_t key, std::uint32_t state)
{
    if (!keymap_) return;
    const xkb_keycode_t code = key + 8;
    const xkb_keysym_t* syms = nullptr;
    const xkb_layout_index_t layout = keyState_ ? xkb_state_key_get_layout(keyState_, code) : 0;
    const int n = xkb_keymap_key_get_syms_by_level(keymap_, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
    const int vk = n > 0 ? virtualKey(syms[0], key) : virtualKey(XKB_KEY_NoSymbol, key);
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    if (down) inputSerial_ = serial;
    if (!down && repeatKey_ == key) repeatKey_ = 0;
    if (!vk) return;
    if (down && repeatRate_ > 0 && xkb_keymap_key_repeats(keymap_, code)) {
        repeatKey_ = key;
        repeatVirtual_ = vk;
        repeatNext_ = tickCount() + std::uint32_t(std::max(0, repeatDelay_));
    }
    HostEvent h;
    h.type = down ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
    h.window = keyTarget_ ? keyTarget_ : mainId_;
    h.key = vk;
    h.shift = mods_ | buttons_;
    events_.push(h);
}

} // namespace platform
