// Desktop services of the operating system: one instance per desktop session, the version
// record of an executable file, opening a document with the desktop's program for it, and the
// screen as the system itself tells it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/geometry.h"

namespace platform {

// Single instance per desktop session under a name. The first instance holds it for its whole
// run; a second one learns that it is second and has the first's window raised.
// On Linux the guard is per logged-on user (the game puts its display into the name, so that it
// is one per desktop session); the first instance listens for requests to raise its window and
// a second instance sends such a request. A lock left by a crashed instance never blocks a
// start, and instances in different network namespaces meet as long as they share the user's
// runtime folder.
// On Windows it is a named mutex in the session's own namespace; a second instance finds the
// first's window by its caption and restores and raises it itself.
class SingleInstance {
public:
    enum class Result { First, AlreadyRunning, Failed };
    explicit SingleInstance(const std::string& uniqueName);
    ~SingleInstance(); // releases the name
    Result result() const { return result_; }
    // As a second instance: ask the first to restore and raise its top-level window with
    // this caption. False when no first instance answered.
    bool askFirstToRaise(const std::string& caption);
    // As the first instance: from now on every request of a later instance is handed to
    // `handler` with the caption asked for. It runs on a listener thread of its own, so it
    // should only pass the request on (for example SdlHost::postRaiseRequest).
    void onRaiseRequest(std::function<void(std::string caption)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Result result_ = Result::Failed;
};

struct FileVersion {
    int major = 0, minor = 0, patch = 0, build = 0;
};
// The version record compiled into the executable file at `path`; none when it has none or
// cannot be read.
std::optional<FileVersion> readFileVersion(const std::string& path);

// Starts the desktop's program for the type of the document at `path` (Linux: xdg-open, without
// a shell; Windows: the shell's "open"). False when `path` is not a readable regular file (a
// folder, pipe or device is never handed on), the opener cannot be started, or it reports at
// once that it found no program for the document. On Linux it returns at once and watches the
// opener to its end on a thread of its own, however long it stays (some stay as long as their
// viewer); when it ends reporting failure, `failed` is called on that thread.
bool openWithDesktop(const std::string& path, std::function<void()> failed = {});

// Whether the system has a desktop of its own, always there (Windows); false where the
// environment names the display to show on (X11, Wayland).
bool systemHasOwnDesktop();
// Whether the program runs in a web page, whose canvas is all the screen it has.
bool systemIsBrowser();

// The primary screen's size and its work area (without the task bar) in physical pixels, where
// the system itself tells them (Windows); none where the window backend must ask its display
// server (X11, Wayland).
std::optional<Size> systemScreenSize();
std::optional<Size> systemWorkArea();

} // namespace platform
