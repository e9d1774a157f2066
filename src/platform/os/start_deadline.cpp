// The start's deadline: standard library alone, so one for every system.
#include <cstdio>
#include <cstdlib>

#include "platform/os/start_watch.h"

namespace platform {

// A thread waits for the destructor to set a flag and ends the process if the limit passes first.
StartDeadline::StartDeadline(std::chrono::milliseconds limit, std::string message)
{
    watch_ = std::thread([this, limit, message = std::move(message)] {
        std::unique_lock lock(mutex_);
        if (done_.wait_for(lock, limit, [this] { return over_; })) return;
        std::fprintf(stderr, "kalotta: %s\n", message.c_str());
        std::fflush(stderr);
        // Runs no exit handlers or static destructors, which could hang too.
        std::_Exit(1);
    });
}

StartDeadline::~StartDeadline()
{
    {
        // Without the lock, the notify could fall between the watcher's check and its sleep.
        std::lock_guard lock(mutex_);
        over_ = true;
    }
    done_.notify_all();
    watch_.join();
}

} // namespace platform
