// The start against a desktop that never answers, and the stop signals (SIGINT, SIGTERM).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// From now on SIGINT and SIGTERM end the program at once, whatever it is waiting for: the
// start, which may wait for a desktop or another instance, has nothing to save.
void endOnStopSignals();
// From now on they ask the running program to end instead: `ask` is called on a thread of
// its own (it should only pass the request on); endOnStopSignals() goes back.
// (Windows has no such signals for a windowed program: there both do nothing.)
void askOnStopSignals(void (*ask)());

// While this lives, a thread watches the clock: when it has not been let go within `limit`
// (the call it guards hangs), it says `message` on stderr in one line and ends the process
// with code 1.
class StartDeadline {
public:
    StartDeadline(std::chrono::milliseconds limit, std::string message);
    ~StartDeadline();
    StartDeadline(const StartDeadline&) = delete;
    StartDeadline& operator=(const StartDeadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread watch_;
};

} // namespace platform
