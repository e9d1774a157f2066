// Timers of the event loop. A timer runs while its interval is not 0; interval 0 stops it;
// setting the interval it already has neither restarts nor delays it; a new interval restarts
// it; the first tick comes one full interval after the start. Ticks are not queued up: a
// timer that is late ticks once, and it does not tick again while its own handler runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Timer {
public:
    Timer(); // belongs to the application's loop; stopped
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    unsigned interval() const { return interval_; }
    void setInterval(unsigned ms);
    bool running() const { return interval_ != 0; }

    // The tick handler; it may be swapped at any time, also from inside a tick.
    std::function<void()> onTimer;

    // --- used by the application ---
    std::uint32_t due() const { return due_; }
    void fire(std::uint32_t now);
    bool inHandler() const { return inHandler_; }

private:
    unsigned interval_ = 0;
    std::uint32_t due_ = 0;
    bool inHandler_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // a handler may delete its timer
};

} // namespace platform
