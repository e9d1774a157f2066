// A Wayland client of our own for the window layer: its making and end, the mailbox of other
// threads, the clock and the event loop's two calls, the screen and the zoom. The connection
// and the registry are in wayland_display.cpp, the seat and the keys in wayland_seat.cpp, the
// windows and their surfaces in wayland_windows.cpp, the pointer pictures in wayland_cursor.cpp.
#include "platform/wayland/wayland_host.h"

#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "platform/desktop_trouble.h"
#include "platform/os/display_watch.h"
#include "platform/os/places.h"
#include "platform/os/start_watch.h"
#include "platform/shm/shm_surface.h"
#include "platform/sound/sdl_sound.h"
#include "platform/wayland/wayland_internal.h"

namespace platform {

namespace {

// How long the compositor may take to answer the connection.
constexpr int displayAnswerSeconds = 5;

} // namespace

using wayland::nowMs;
using wayland::reached;

WaylandHost::WaylandHost() = default;

std::unique_ptr<WaylandHost> WaylandHost::create(std::string& error)
{
    // SIGINT and SIGTERM end the start at any moment; a compositor whose socket takes the
    // connection but never answers gets a few seconds.
    endOnStopSignals();
    std::unique_ptr<WaylandHost> host(new WaylandHost());
    {
        const std::string name = environmentValue("WAYLAND_DISPLAY");
        const std::string silent = desktopTroubleText(DesktopTrouble::waylandSilent, name.empty() ? "wayland-0" : name,
                                                      std::to_string(displayAnswerSeconds));
        StartDeadline answer(std::chrono::seconds(displayAnswerSeconds), silent);
        if (!host->connect(error)) return nullptr;
        // Past the start the compositor may still fall silent, at any wait for it: the watch
        // takes over before the start's deadline goes.
        watchDisplayWaits(std::chrono::seconds(displayAnswerSeconds), silent);
    }
    host->sound_ = std::make_unique<SdlSound>();
    std::shared_ptr<Mailbox> box = host->mailbox_; // the watcher may outlive this host
    host->documents_.onFailure(
        [box](std::string path) { box->post([&](Mailbox& b) { b.failedDocuments.push_back(std::move(path)); }); });
    return host;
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
    // The windows, the pointer pictures, the seat and the globals go as the handles go, each
    // before what it was made from, the connection last.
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
    cursors_.clear();
    for (auto& [id, w] : windows_) {
        w.inputAreas.clear();
        if (w.top) {
            const Size u = unitsOf(w);
            xdg_toplevel_set_min_size(w.top.get(), u.width, u.height);
            xdg_toplevel_set_max_size(w.top.get(), u.width, u.height);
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

} // namespace platform
