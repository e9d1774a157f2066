// What the program asks of the real desktop's backend beyond the window layer's host (the raise
// requests of later starts, the zoom and the desktop's scale), and what its backends (SDL2 for
// X11 and Windows, our own Wayland client for Wayland sessions) share: the queue of translated
// events, the stop signals, the zoom's bookkeeping, the sound output and the document opener.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/event_queue.h"
#include "platform/host.h"
#include "platform/zoom.h"

namespace platform {

// Documents through the system's opener (platform/os); a failure reported later is handed to
// `failed`, on the opener's watcher thread: it must be safe there and may outlive the host.
class DesktopDocuments : public DocumentOpener {
public:
    void onFailure(std::function<void(std::string path)> failed) { failed_ = std::move(failed); }
    bool openDocument(const std::string& path) override;

private:
    std::function<void(std::string path)> failed_;
};

class DesktopHost : public Host {
public:
    ~DesktopHost() override;

    // Thread-safe: queues a HostEvent::RaiseRequest with this caption for the user-interface
    // thread and wakes its wait (used by the single-instance listener). `activationToken` is
    // the later start's token from its launcher, if it had one: a desktop that lets a window
    // come to the front only with such a token takes it.
    virtual void postRaiseRequest(std::string caption, std::string activationToken = {}) = 0;
    // The primary screen in the desktop's units (on Wayland: of its output scale).
    virtual Size screenPixels() = 0;
    // The integer scale the desktop declares for programs that draw at one scale; 1 when none.
    virtual int desktopScale() = 0;

    // The zoom of every window from now on (before the first one is made), in percent of the
    // screen's own pixels: on Wayland the output scale is a part of it.
    void setZoom(int percent);
    int zoomPercent() override { return askedZoom_; }
    // In window units: what the screen holds at the zoom.
    Size screenSize() override;

    SoundOutput& soundOutput() override { return *sound_; }
    DocumentOpener& documentOpener() override { return documents_; }

protected:
    DesktopHost() = default;

    // Sets the zoom; true when the factor the backend draws at changed.
    bool rezoom(int percent);
    // From the first look at the events on, the program runs: a stop signal asks it to end, as
    // closing the session does; `ask` passes the request on to the loop (on a thread of its
    // own). Until then, and again after endStopSignals, a stop signal ends the program.
    void takeStopSignals(std::function<void()> ask);
    void endStopSignals();

    EventQueue events_;
    // What the backend draws at: the asked percent without the compositor's own enlargement.
    Zoom zoom_;
    // The compositor's enlargement of every window (Wayland's output scale); 1 elsewhere.
    int outputScale_ = 1;
    std::unique_ptr<SoundOutput> sound_; // the backend's, made at its creation
    DesktopDocuments documents_;

private:
    int askedZoom_ = 100;
    bool takingStopSignals_ = false;
};

} // namespace platform
