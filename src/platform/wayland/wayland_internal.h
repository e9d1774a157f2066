// What the files of our own Wayland client share and nothing else sees: the compositor's
// protocols, the listeners that hand its events to the host, the mailbox of other threads and
// the clock.
#pragma once

#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/wayland/wayland_host.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform {

namespace wayland {

// Supplies a wrapping millisecond clock, a locked queue for posts from other threads and the
// callback tables that libwayland calls. An event arrives at a static function in Listeners with
// the host as user data; most of these pass the useful arguments to an on... member, and some drop
// the event. Mail goes another way: post fills the box and wakes the waiting thread, and takeMail
// later empties it into HostEvents. Deadlines made from nowMs must be compared with reached,
// because the count wraps.
inline std::uint32_t nowMs()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count starts again from 0 about every 49.7 days.
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The signed difference survives the wrap: now = 5 and t = 4294967290 give 11, so t is reached,
// while the two swapped give -11. This holds only while the times are less than 2^31 ms (about
// 24.8 days) apart.
inline bool reached(std::uint32_t now, std::uint32_t t) { return std::int32_t(now - t) >= 0; }

} // namespace wayland

// What other threads hand to the user-interface thread (raise requests, a document's opener
// that failed, a stop signal), with the wake-up of its wait. Shared: a document's watcher may
// outlive the host.
struct WaylandHost::Mailbox {
    std::mutex mutex;
    std::vector<Raise> raises;
    std::vector<std::string> failedDocuments;
    // A flag and not a queue: several stop signals before the next takeMail make one Quit.
    bool stop = false;
    // The host's destructor closes this and sets it back to -1 under the mutex; a later post still
    // fills the box but wakes nobody.
    int wakeFd = -1;

    template <class F>
    void post(F&& put)
    {
        // Held through the write as well, so the destructor cannot close wakeFd between the check
        // and its use. As the mutex is not recursive, put must not call post on the same box.
        std::lock_guard lock(mutex);
        put(*this);
        const std::uint64_t one = 1;
        // The result is dropped on purpose: the entry is already in the box, and takeMail finds it
        // whether or not the write succeeded.
        if (wakeFd >= 0) (void)!write(wakeFd, &one, sizeof one);
    }
};

// The C listeners: each hands its event to the host's member of the same meaning.
struct WaylandHost::Listeners {
    // The cast is unchecked, so each add_listener call whose callbacks use this must pass the
    // WaylandHost itself as data.
    static WaylandHost* host(void* data) { return static_cast<WaylandHost*>(data); }

    static void global(void* d, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version)
    {
        host(d)->onGlobal(r, name, interface, version);
    }
    static void globalRemove(void* d, wl_registry*, std::uint32_t name) { host(d)->onGlobalRemove(name); }
    // The entries are positional and must follow the protocol's event order. libwayland keeps the
    // table's address, not a copy, hence the static storage.
    static constexpr wl_registry_listener registry{global, globalRemove};

    // Answered right here with the same serial, without the host; a client that leaves pings
    // unanswered may be treated as hung.
    static void ping(void*, xdg_wm_base* b, std::uint32_t serial) { xdg_wm_base_pong(b, serial); }
    static constexpr xdg_wm_base_listener wmBase{ping};

    static void capabilities(void* d, wl_seat*, std::uint32_t caps) { host(d)->onSeatCapabilities(caps); }
    static void seatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener seat{capabilities, seatName};

    static void pEnter(void* d, wl_pointer*, std::uint32_t serial, wl_surface* s, wl_fixed_t x, wl_fixed_t y)
    {
        // wl_fixed_t counts in 1/256 units: a raw 384 becomes 1.5.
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
    // The scroll events have empty bodies but still need their entries: libwayland aborts when an
    // event arrives whose handler is null.
    static void pAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void pFrame(void*, wl_pointer*) {}
    static void pAxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void pAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void pAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void pAxis120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static constexpr wl_pointer_listener pointer{pEnter, pLeave,      pMotion,   pButton,       pAxis,
                                                 pFrame, pAxisSource, pAxisStop, pAxisDiscrete, pAxis120};

    // The descriptor becomes the host's to close, and onKeymap does so on every path.
    static void kKeymap(void* d, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size)
    {
        host(d)->onKeymap(format, fd, size);
    }
    // The array of keys already held is dropped, so a key pressed before the focus came yields no
    // KeyDown from this event.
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

    // The size and states the compositor suggests are ignored.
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
    // oText stands twice because the output's name and description events have the same signature.
    static constexpr wl_output_listener output{oGeometry, oMode, oDone, oScale, oText, oText};

    static void tokenDone(void* d, xdg_activation_token_v1* t, const char* token)
    {
        // A token object reports done once, so it is finished with here. The text is copied into a
        // std::string for the host, with null turned into an empty one.
        xdg_activation_token_v1_destroy(t);
        host(d)->onActivationToken(token ? token : "");
    }
    static constexpr xdg_activation_token_v1_listener activationToken{tokenDone};
};

} // namespace platform
