// Desktop services of the operating system, in the Linux way: one instance per user, the
// executable's own place, and the version record of an executable file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Single instance per logged-on user under a name (the game puts its display into the name, so
// that the guard is one per desktop session). The first instance holds it for its whole run and
// listens for requests to raise its window; a second instance sends such a request. A lock left
// by a crashed instance never blocks a start, and instances in different network namespaces
// meet as long as they share the user's runtime folder.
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

// The running executable's full path and its folder (with the trailing separator),
// whatever the working folder.
std::string executablePath();
std::string executableDir();

struct FileVersion {
    int major = 0, minor = 0, patch = 0, build = 0;
};
// The version record compiled into the executable file at `path`; none when it has none or
// cannot be read.
std::optional<FileVersion> readFileVersion(const std::string& path);

// Hands memory the program has freed back to the system: the allocator keeps freed blocks
// for reuse, and a window's pictures that went with it would otherwise stay resident.
void returnFreedMemory();

} // namespace platform
