// The system's services in the browser: one game per browser (a Web Lock held while the page
// lives, so a second tab finds it taken), the version compiled in, the info document in a new
// tab, and the page's size as the screen.
#include "platform/os/services.h"

#include "platform/os/web/raise.h"

#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#ifndef KALOTTA_VERSION_MAJOR
#error "KALOTTA_VERSION_MAJOR ... KALOTTA_VERSION_BUILD: the program's version, set by CMake"
#endif

namespace platform {

namespace {

// 1: the lock is ours (held until released); 0: another tab holds it; 2: no lock to be had.
// A browser without Web Locks lets every tab play. (The JavaScript is kept from the
// formatter, which would split its operators, and quotes its strings with double quotes: a
// single quote would be a C character constant.)
// clang-format off
EM_ASYNC_JS(int, takeInstanceLock, (const char* name), {
    if (!navigator.locks) return 1;
    const n = UTF8ToString(name);
    return await new Promise(function(resolve) {
        navigator.locks.request(n, {ifAvailable: true}, function(lock) {
            if (!lock) {
                resolve(0);
                return undefined;
            }
            resolve(1);
            return new Promise(function(release) { Module.kalottaReleaseInstance = release; });
        }).catch(function() { resolve(2); });
    });
});

EM_JS(void, releaseInstanceLock, (), {
    if (Module.kalottaReleaseInstance) Module.kalottaReleaseInstance();
    Module.kalottaReleaseInstance = undefined;
});

// The first tab hears a later one on a channel of the game's name. A request waits in the page
// until the program takes it; the page's waker (set by the web host) ends the program's sleep.
EM_JS(void, listenForRaise, (const char* name), {
    Module.kalottaRaises = Module.kalottaRaises || [];
    try {
        const channel = new BroadcastChannel(UTF8ToString(name));
        channel.onmessage = function(e) {
            Module.kalottaRaises.push(String(e.data));
            if (Module.kalottaWake) Module.kalottaWake();
        };
        Module.kalottaRaiseChannel = channel;
    } catch (e) {
    }
});

// The oldest request's length in UTF-8 bytes, -1 when none waits.
EM_JS(int, waitingRaiseLength, (), {
    const q = Module.kalottaRaises;
    return q && q.length ? lengthBytesUTF8(q[0]) : -1;
});

// The oldest request into `to` (size bytes and its terminator), taken off the queue.
EM_JS(void, takeRaise, (char* to, int size), {
    stringToUTF8(Module.kalottaRaises.shift(), to, size + 1);
});

EM_JS(int, askRaise, (const char* name, const char* caption), {
    try {
        const channel = new BroadcastChannel(UTF8ToString(name));
        channel.postMessage(UTF8ToString(caption));
        channel.close();
        return 1;
    } catch (e) {
        return 0;
    }
});

// A new tab with the document beside the page; a blocked pop-up is a failure.
EM_JS(int, openInNewTab, (const char* file), {
    try {
        return window.open(UTF8ToString(file), "_blank") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The page says that it is a later tab, for whoever watches it (the notice is the program's).
EM_JS(void, markLaterTab, (), { document.body.dataset.instance = "second"; });

EM_JS(int, pageWidth, (), { return window.innerWidth | 0; });
EM_JS(int, pageHeight, (), { return window.innerHeight | 0; });
// clang-format on

} // namespace

struct SingleInstance::Impl {
    std::string name;
    bool held = false;
    std::function<void(std::string caption)> raise;
};

namespace {

// The handler of the first tab's guard, while it lives.
std::function<void(std::string caption)>* listening = nullptr;

} // namespace

namespace web {

void deliverRaiseRequests()
{
    for (int n = waitingRaiseLength(); n >= 0; n = waitingRaiseLength()) {
        std::vector<char> request(static_cast<std::size_t>(n) + 1);
        takeRaise(request.data(), n);
        if (listening && *listening) (*listening)(std::string(request.data(), static_cast<std::size_t>(n)));
    }
}

} // namespace web

SingleInstance::SingleInstance(const std::string& uniqueName) : impl_(std::make_unique<Impl>())
{
    impl_->name = uniqueName;
    switch (takeInstanceLock(uniqueName.c_str())) {
    case 1:
        impl_->held = true;
        result_ = Result::First;
        listening = &impl_->raise;
        listenForRaise(uniqueName.c_str());
        break;
    case 0:
        result_ = Result::AlreadyRunning;
        markLaterTab();
        break;
    default: result_ = Result::Failed; break;
    }
}

SingleInstance::~SingleInstance()
{
    if (listening == &impl_->raise) listening = nullptr;
    if (impl_->held) releaseInstanceLock();
}

void SingleInstance::onRaiseRequest(std::function<void(std::string caption)> handler)
{
    impl_->raise = std::move(handler);
}

bool SingleInstance::askFirstToRaise(const std::string& caption)
{
    return askRaise(impl_->name.c_str(), caption.c_str()) == 1;
}

std::optional<FileVersion> readFileVersion(const std::string&)
{
    return FileVersion{KALOTTA_VERSION_MAJOR, KALOTTA_VERSION_MINOR, KALOTTA_VERSION_PATCH, KALOTTA_VERSION_BUILD};
}

bool openWithDesktop(const std::string& path, std::function<void()> failed)
{
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    if (file.empty()) return false;
    // A blocked pop-up is known at once: nothing is left to report later.
    (void)failed;
    return openInNewTab(file.c_str()) == 1;
}

std::optional<Size> systemScreenSize()
{
    const int w = pageWidth(), h = pageHeight();
    if (w <= 0 || h <= 0) return std::nullopt;
    return Size{w, h};
}

std::optional<Size> systemWorkArea() { return systemScreenSize(); }

// The page is the screen: no desktop stands beside it.
bool systemHasOwnDesktop() { return true; }

bool systemIsBrowser() { return true; }

} // namespace platform
