// The watch over the waits on the desktop's server: standard library alone, so one for every
// system that has threads. The marks are atomics that the program's thread sets at every call
// into its backend; only the watcher takes a lock.
#include "platform/os/display_watch.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// How often the watcher looks: a silent server ends the program at most this much after its
// limit. After a stop signal it looks more often, and a wait gets only a moment.
constexpr std::chrono::milliseconds lookEvery{250};
constexpr std::chrono::milliseconds lookAfterStop{50};
constexpr std::chrono::milliseconds stopMoment{250};

enum Kind : int { none = 0, display = 1, events = 2 };

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the program's thread waits for now, and since when (its innermost mark).
std::atomic<int> waiting{none};
std::atomic<std::int64_t> since{0};
int displayDepth = 0; // the program's thread's alone
std::atomic<int> stopSignal{0};
std::atomic<std::int64_t> stopAt{0};

// Never destroyed: the watcher runs until the process ends, past main's return.
struct Watcher {
    std::mutex mutex;
    std::condition_variable wake;
    std::string message;
    std::chrono::milliseconds limit{0};
    bool running = false;
};
Watcher& watcher()
{
    static Watcher* w = new Watcher;
    return *w;
}

[[noreturn]] void endBySignal(int sig)
{
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);
}

void watch()
{
    Watcher& w = watcher();
    std::unique_lock lock(w.mutex);
    for (;;) {
        const int sig = stopSignal.load();
        w.wake.wait_for(lock, sig ? lookAfterStop : lookEvery);
        // The kind first: a wait that began meanwhile has a later start, never an earlier one.
        const int kind = waiting.load();
        const std::int64_t began = since.load();
        const std::int64_t now = nowMs();
        if (const int stop = stopSignal.load()) {
            const std::int64_t from = std::max(began, stopAt.load());
            if (kind != none && now - from >= stopMoment.count()) endBySignal(stop);
            continue;
        }
        if (kind == display && now - began >= w.limit.count()) {
            std::fprintf(stderr, "kalotta: %s\n", w.message.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

} // namespace

void watchDisplayWaits(std::chrono::milliseconds limit, std::string message)
{
    Watcher& w = watcher();
    std::lock_guard lock(w.mutex);
    w.limit = limit;
    w.message = std::move(message);
    if (w.running) return;
    w.running = true;
    std::thread(watch).detach();
}

DisplayWait::DisplayWait()
{
    if (displayDepth++ > 0) return;
    since.store(nowMs());
    waiting.store(display);
}

DisplayWait::~DisplayWait()
{
    if (--displayDepth == 0) waiting.store(none);
}

EventWait::EventWait() : outer_(waiting.load())
{
    since.store(nowMs());
    waiting.store(events);
}

EventWait::~EventWait()
{
    since.store(nowMs());
    waiting.store(outer_);
}

void displayStopAsked(int signal)
{
    stopAt.store(nowMs());
    stopSignal.store(signal);
    Watcher& w = watcher();
    std::lock_guard lock(w.mutex);
    if (w.running) w.wake.notify_all();
}

} // namespace platform
