// Timers of the event loop; the application fires them when they are due.
#include "platform/timer.h"

#include "platform/application.h"

namespace platform {

Timer::Timer() { app().addTimer(this); }

Timer::~Timer()
{
    *alive_ = false;
    if (hasApp()) app().removeTimer(this);
}

void Timer::setInterval(unsigned ms)
{
    // The same interval again neither restarts nor delays a running timer.
    if (ms == interval_) return;
    interval_ = ms;
    if (ms != 0) due_ = app().tickCount() + ms;
}

void Timer::fire(std::uint32_t now)
{
    // The next tick is one interval after this one; a late timer does not catch up.
    due_ = now + interval_;
    const std::function<void()> handler = onTimer; // it may be swapped from inside
    if (!handler) return;
    // A handler may delete its own timer, or throw.
    struct Running {
        Timer& timer;
        std::shared_ptr<bool> alive;
        ~Running()
        {
            if (*alive) timer.inHandler_ = false;
        }
    } running{*this, alive_};
    inHandler_ = true;
    handler();
}

} // namespace platform
