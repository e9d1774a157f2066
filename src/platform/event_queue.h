// The events a desktop backend has translated and the window layer not yet taken, in order.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/host.h"

namespace platform {

class EventQueue {
public:
    bool empty() const { return events_.empty(); }
    void push(HostEvent e) { events_.push_back(std::move(e)); }
    // One without more than its kind and window.
    void push(HostEvent::Type type, std::uint32_t window = 0)
    {
        HostEvent e;
        e.type = type;
        e.window = window;
        events_.push_back(std::move(e));
    }
    // Moves are states, not steps: a newer one replaces one not yet taken (of the same window,
    // with the same buttons and keys held).
    void pushMove(HostEvent move)
    {
        if (!events_.empty() && events_.back().type == HostEvent::Type::MouseMove &&
            events_.back().window == move.window && events_.back().shift == move.shift)
            events_.back() = std::move(move);
        else
            events_.push_back(std::move(move));
    }
    // The oldest, if any.
    bool take(HostEvent& out)
    {
        if (events_.empty()) return false;
        out = std::move(events_.front());
        events_.pop_front();
        return true;
    }

private:
    std::deque<HostEvent> events_;
};

} // namespace platform
