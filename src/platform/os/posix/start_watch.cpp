// Stop signals through a handler of our own (installed before SDL starts, SDL then leaves them
// to us): during the start it ends the process the standard way; afterwards it only writes to a
// pipe, and a thread turns that into the program's own request to end, which wakes its loop
// (and tells the display's watch, which ends the program at once where that wake-up is held up
// by a silent server).
#include "platform/os/start_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/os/display_watch.h"

namespace platform {

namespace {

std::atomic<bool> asking{false};
int stopPipe[2] = {-1, -1};
void (*askToEnd)() = nullptr;

void onStopSignal(int sig)
{
    if (!asking.load()) {
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    const int saved = errno;
    const char c = char(sig);
    (void)!write(stopPipe[1], &c, 1);
    errno = saved;
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
    });
}

} // namespace

void endOnStopSignals()
{
    asking = false;
    install();
}

void askOnStopSignals(void (*ask)())
{
    static std::once_flag once;
    std::call_once(once, [ask] {
        if (pipe2(stopPipe, O_CLOEXEC) != 0) return;
        askToEnd = ask;
        std::thread([] {
            for (;;) {
                char c = 0;
                const ssize_t n = read(stopPipe[0], &c, 1);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;
                displayStopAsked(c);
                askToEnd();
            }
        }).detach();
    });
    install();
    if (stopPipe[1] >= 0) asking = true;
}

} // namespace platform
