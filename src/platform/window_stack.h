// The windows of a host that draws them itself (the tests' headless screen, the page's canvas):
// their order, the active window, what the pointer is over and which window holds it while a
// button is down, and the events a desktop would report for each of these.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/input.h"

namespace platform {

class WindowStack {
public:
    // What the stack asks of the host's own windows (known by id).
    class Windows {
    public:
        virtual bool exists(std::uint32_t id) const = 0;
        virtual Rect bounds(std::uint32_t id) const = 0; // on the screen, in window units
        // Whether the window lets the pointer through at this client point (a shape's key).
        virtual bool seeThrough(std::uint32_t id, Point client) const = 0;
        // The window follows the pointer (startMove).
        virtual void moveBy(std::uint32_t id, int dx, int dy) = 0;

    protected:
        ~Windows() = default;
    };

    WindowStack(Windows& windows, std::function<void(HostEvent)> emit);

    // --- input, in screen points ---
    void pointerMoved(Point screen);
    // A press at the pointer: activates the application and the window first.
    void press(MouseButton b);
    void release(MouseButton b);
    // Keys go to the active window while the application is active; Shift, Ctrl and Alt stay
    // held between their down and up. `extra` adds modifiers to this one event.
    void key(bool down, int key, ShiftState extra = 0);
    void deactivateApp();
    void activateApp();

    // --- the host's windows ---
    // Shown: to the front, and (unless `activate` is false) the active window.
    void shown(std::uint32_t id, bool activate);
    void hidden(std::uint32_t id);
    void raised(std::uint32_t id);
    // Gone: nothing refers to it any more (hide it first).
    void forget(std::uint32_t id);
    // A window appeared, vanished or moved under a resting pointer.
    void repoint();
    // Follow the pointer with the window while the left button is held.
    void startMove(std::uint32_t id);

    // The topmost shown window under the point; 0 for none.
    std::uint32_t windowAt(Point screen) const;
    // The shown windows, front last.
    const std::vector<std::uint32_t>& order() const { return order_; }
    std::uint32_t active() const { return active_; }
    bool appActive() const { return appActive_; }
    Point pointer() const { return pointer_; }
    // Moves the pointer without a motion event.
    void setPointer(Point screen) { pointer_ = screen; }
    ShiftState held() const { return modifiers_ | buttons_; }

private:
    void activate(std::uint32_t id);
    void toFront(std::uint32_t id);
    void moveTo(std::uint32_t id, Point screen);

    Windows& windows_;
    std::function<void(HostEvent)> emit_;
    std::vector<std::uint32_t> order_; // shown windows, front last
    std::uint32_t active_ = 0;
    bool appActive_ = true;
    Point pointer_{0, 0};
    std::uint32_t hover_ = 0;   // the window the pointer is over (as last reported)
    std::uint32_t capture_ = 0; // the window that got the press while buttons are held
    ShiftState buttons_ = 0;
    ShiftState modifiers_ = 0;
    std::uint32_t moving_ = 0; // the window following the pointer
};

} // namespace platform
