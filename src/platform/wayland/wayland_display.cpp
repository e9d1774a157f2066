// Our own Wayland client: the connection to the compositor, its globals and outputs, and the
// reading of what it sends.
#include <poll.h>
#include <sys/eventfd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/desktop_trouble.h"
#include "platform/os/display_watch.h"
#include "platform/os/places.h"
#include "platform/wayland/wayland_internal.h"

namespace platform {

namespace {

// Reads of the connection in one pump at most, so that a flood cannot hold the loop.
constexpr int maxReadsPerPump = 256;

} // namespace

bool WaylandHost::connect(std::string& error)
{
    display_.reset(wl_display_connect(nullptr));
    if (!display_) {
        const std::string name = environmentValue("WAYLAND_DISPLAY");
        error = desktopTroubleText(DesktopTrouble::noCompositor, name.empty() ? "wayland-0" : name);
        return false;
    }
    registry_.reset(wl_display_get_registry(display_.get()));
    wl_registry_add_listener(registry_.get(), &Listeners::registry, this);
    // The globals, then what the seat and the outputs say of themselves.
    if (wl_display_roundtrip(display_.get()) < 0 || wl_display_roundtrip(display_.get()) < 0) {
        error = desktopTroubleText(DesktopTrouble::compositorBrokeOff);
        return false;
    }
    std::string missing;
    if (!compositor_) missing += " wl_compositor";
    if (!subcompositor_) missing += " wl_subcompositor";
    if (!shm_) missing += " wl_shm";
    if (!wmBase_) missing += " xdg_wm_base";
    if (!missing.empty()) {
        error = desktopTroubleText(DesktopTrouble::compositorLacks, missing);
        return false;
    }
    for (const Output& o : outputs_) outputScale_ = std::max(outputScale_, std::clamp(o.scale, 1, 8));
    mailbox_ = std::make_shared<Mailbox>();
    mailbox_->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    xkb_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (mailbox_->wakeFd < 0 || !xkb_) {
        error = desktopTroubleText(DesktopTrouble::outOfResources);
        return false;
    }
    // The token our own launcher gave us is for our first window; programs we start get none.
    activationToken_ = environmentValue("XDG_ACTIVATION_TOKEN");
    removeEnvironmentValue("XDG_ACTIVATION_TOKEN");
    return true;
}

// --- globals ---

void WaylandHost::onGlobal(wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto bind = [&](const wl_interface* i, std::uint32_t upTo) {
        return wl_registry_bind(r, name, i, std::min(version, upTo));
    };
    const std::string_view what(interface);
    if (what == wl_compositor_interface.name && !compositor_) {
        if (version >= 4) compositor_.reset(static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4)));
    } else if (what == wl_subcompositor_interface.name && !subcompositor_) {
        subcompositor_.reset(static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1)));
    } else if (what == wl_shm_interface.name && !shm_) {
        shm_.reset(static_cast<wl_shm*>(bind(&wl_shm_interface, 1)));
    } else if (what == xdg_wm_base_interface.name && !wmBase_) {
        wmBase_.reset(static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2)));
        xdg_wm_base_add_listener(wmBase_.get(), &Listeners::wmBase, this);
    } else if (what == xdg_activation_v1_interface.name && !activation_) {
        activation_.reset(static_cast<xdg_activation_v1*>(bind(&xdg_activation_v1_interface, 1)));
    } else if (what == wl_seat_interface.name && !seat_) {
        if (version < 3) return; // too old to let its pointer and keyboard go again
        seat_.reset(static_cast<wl_seat*>(bind(&wl_seat_interface, 5)));
        seatName_ = name;
        wl_seat_add_listener(seat_.get(), &Listeners::seat, this);
    } else if (what == wl_output_interface.name) {
        if (version < 2) return;
        Output o;
        o.output.reset(static_cast<wl_output*>(bind(&wl_output_interface, 2)));
        o.name = name;
        wl_output_add_listener(o.output.get(), &Listeners::output, this);
        outputs_.push_back(std::move(o));
    }
}

void WaylandHost::onGlobalRemove(std::uint32_t name)
{
    // An output unplugged: the others still hold the windows. A seat gone: no more input.
    for (auto it = outputs_.begin(); it != outputs_.end(); ++it)
        if (it->name == name) {
            outputs_.erase(it);
            return;
        }
    if (seat_ && name == seatName_) {
        onSeatCapabilities(0);
        seat_.reset();
    }
}

void WaylandHost::onOutputMode(wl_output* o, std::uint32_t flags, std::int32_t width, std::int32_t height)
{
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    for (Output& out : outputs_)
        if (out.output.get() == o) out.mode = {width, height};
}

void WaylandHost::onOutputScale(wl_output* o, std::int32_t factor)
{
    for (Output& out : outputs_)
        if (out.output.get() == o) out.scale = factor;
}

// --- the connection ---

// The compositor has gone, or told us off: as when the X server goes, the program ends with
// a message (nothing it shows is there any more).
void WaylandHost::lost()
{
    const int e = wl_display_get_error(display_.get());
    std::fprintf(stderr, "kalotta: %s\n",
                 desktopTroubleText(DesktopTrouble::connectionLost, std::strerror(e ? e : EPIPE)).c_str());
    std::exit(1);
}

void WaylandHost::flush()
{
    const DisplayWait waiting; // a compositor that reads nothing more fills the connection
    while (wl_display_flush(display_.get()) < 0) {
        if (errno != EAGAIN) lost();
        pollfd p{wl_display_get_fd(display_.get()), POLLOUT, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR) lost();
    }
}

// Reads and handles what the compositor sent, waiting up to timeoutMs for it (-1: no limit),
// or until another thread wakes us.
void WaylandHost::pump(int timeoutMs)
{
    while (wl_display_prepare_read(display_.get()) != 0)
        if (wl_display_dispatch_pending(display_.get()) < 0) lost();
    flush();
    pollfd p[2] = {{wl_display_get_fd(display_.get()), POLLIN, 0}, {mailbox_->wakeFd, POLLIN, 0}};
    const bool owed = std::any_of(windows_.begin(), windows_.end(), [](const auto& idWindow) {
        return idWindow.second.top && !idWindow.second.configured;
    });
    if (!owed)
        owedAnswer_.reset();
    else if (!owedAnswer_)
        owedAnswer_.emplace();
    int n = 0;
    if (owedAnswer_) {
        n = poll(p, 2, timeoutMs);
    } else {
        const EventWait idle;
        n = poll(p, 2, timeoutMs);
    }
    if (n > 0 && (p[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_.get()) < 0) lost();
    } else {
        wl_display_cancel_read(display_.get());
        if (n < 0 && errno != EINTR) lost();
    }
    if (wl_display_dispatch_pending(display_.get()) < 0) lost();
    // Whatever else has come is read at once: a compositor drops a client that lets its
    // events pile up (a fast pointer sends hundreds a second), and moves coalesce here.
    for (int more = 0; n > 0 && more < maxReadsPerPump; ++more) {
        while (wl_display_prepare_read(display_.get()) != 0)
            if (wl_display_dispatch_pending(display_.get()) < 0) lost();
        pollfd again{wl_display_get_fd(display_.get()), POLLIN, 0};
        if (poll(&again, 1, 0) <= 0 || !(again.revents & (POLLIN | POLLERR | POLLHUP))) {
            wl_display_cancel_read(display_.get());
            break;
        }
        if (wl_display_read_events(display_.get()) < 0 || wl_display_dispatch_pending(display_.get()) < 0) lost();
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

} // namespace platform
