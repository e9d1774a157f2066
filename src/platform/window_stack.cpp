// The window stack of a self-drawing host: enter and leave, capture, activation, as a desktop
// reports them.
#include "platform/window_stack.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Turns pointer, button and key input, and changes to the host's windows, into desktop-like events
// passed out through emit_. Pointer input goes to the capturing window, or without one to the
// topmost window under the point; keys go to the active window. Both sides share the order, hover
// and capture state, so showing, hiding or raising a window ends in repoint(), which brings the
// hover up to date. The stack keeps only ids and asks the host for bounds when it needs them.
constexpr ShiftState modifierOf(int key)
{
    return key == keyShift ? ssShift : key == keyControl ? ssCtrl : key == keyAlt ? ssAlt : 0;
}

} // namespace

WindowStack::WindowStack(Windows& windows, std::function<void(HostEvent)> emit)
    : windows_(windows), emit_(std::move(emit))
{}

std::uint32_t WindowStack::windowAt(Point p) const
{
    // The front window is last, so walking backwards meets the topmost one first.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Rect b = windows_.bounds(*it);
        if (!b.contains(p)) continue;
        if (windows_.seeThrough(*it, {p.x - b.left, p.y - b.top})) continue; // see-through and click-through
        return *it;
    }
    return 0;
}

void WindowStack::activate(std::uint32_t id)
{
    if (id == active_) return;
    active_ = id;
    if (id != 0) emit_({.type = HostEvent::Type::WindowActivated, .window = id});
}

void WindowStack::toFront(std::uint32_t id)
{
    // Erasing first keeps an id in the list only once; a new id is simply appended.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    order_.push_back(id);
}

// A move over window `id` to the pointer's place, in its client coordinates.
void WindowStack::moveTo(std::uint32_t id, Point screen)
{
    const Rect b = windows_.bounds(id);
    emit_({.type = HostEvent::Type::MouseMove,
           .window = id,
           .x = screen.x - b.left,
           .y = screen.y - b.top,
           .shift = held()});
}

void WindowStack::repoint()
{
    // A window that appears, vanishes or moves under a resting pointer changes what the
    // pointer is over, as a desktop reports with enter and leave.
    if (capture_ != 0) return;
    const std::uint32_t under = windowAt(pointer_);
    if (under == hover_) return;
    // A window the host no longer has gets no leave event.
    if (hover_ != 0 && windows_.exists(hover_)) emit_({.type = HostEvent::Type::PointerLeft, .window = hover_});
    hover_ = under;
    if (under != 0) moveTo(under, pointer_);
}

void WindowStack::pointerMoved(Point screen)
{
    // Must run before pointer_ is overwritten, as the step is new minus old: from (100, 50) to
    // (103, 48) moves the window by (3, -2).
    if (moving_ != 0 && (buttons_ & ssLeft) && windows_.exists(moving_))
        windows_.moveBy(moving_, screen.x - pointer_.x, screen.y - pointer_.y);
    pointer_ = screen;
    const std::uint32_t target = capture_ != 0 ? capture_ : windowAt(screen);
    if (capture_ == 0 && hover_ != 0 && hover_ != target)
        emit_({.type = HostEvent::Type::PointerLeft, .window = hover_});
    // During a capture this stays the capturing window even with the pointer outside it; release()
    // settles the hover afterwards.
    hover_ = target;
    if (target != 0) moveTo(target, screen);
}

void WindowStack::press(MouseButton button)
{
    using T = HostEvent::Type;
    const std::uint32_t target = capture_ != 0 ? capture_ : windowAt(pointer_);
    if (target == 0) {
        buttons_ |= buttonBit(button); // pressed on the desktop: nothing of ours sees it
        return;
    }
    // Read before the flag is set, so that MouseDown can tell the press that activated the
    // application.
    const bool activating = !appActive_;
    if (!appActive_) {
        appActive_ = true;
        emit_({.type = T::AppActivated});
    }
    if (capture_ == 0) {
        toFront(target);
        activate(target);
    }
    const Rect b = windows_.bounds(target);
    emit_({.type = T::MouseDown,
           .window = target,
           .x = pointer_.x - b.left,
           .y = pointer_.y - b.top,
           .button = button,
           .shift = held(),
           .activating = activating});
    // Added after the event, so the press's shift state lacks its own button, just as release()
    // strips it.
    buttons_ |= buttonBit(button);
    capture_ = target;
}

void WindowStack::release(MouseButton button)
{
    using T = HostEvent::Type;
    const ShiftState before = held();
    buttons_ &= ~buttonBit(button);
    const std::uint32_t target = capture_;
    // Only the last button up ends the capture: with left and right down, releasing left leaves it
    // in place.
    if (buttons_ == 0) {
        capture_ = 0;
        moving_ = 0;
    }
    if (target == 0 || !windows_.exists(target)) return;
    const Rect b = windows_.bounds(target);
    emit_({.type = T::MouseUp,
           .window = target,
           .x = pointer_.x - b.left,
           .y = pointer_.y - b.top,
           .button = button,
           .shift = before & ~buttonBit(button)});
    if (capture_ != 0) return;
    // The capture ended: the pointer may stand over another window by now.
    const std::uint32_t under = windowAt(pointer_);
    if (under == target) return;
    emit_({.type = T::PointerLeft, .window = target});
    hover_ = under;
    if (under != 0) moveTo(under, pointer_);
}

void WindowStack::key(bool down, int key, ShiftState extra)
{
    // Tracked even when no window receives the key, so held() stays right; other keys contribute
    // 0.
    if (down)
        modifiers_ |= modifierOf(key);
    else
        modifiers_ &= ~modifierOf(key);
    if (active_ != 0 && appActive_)
        emit_({.type = down ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp,
               .window = active_,
               .shift = held() | extra,
               .key = key});
}

void WindowStack::deactivateApp()
{
    if (!appActive_) return;
    appActive_ = false;
    emit_({.type = HostEvent::Type::AppDeactivated});
}

void WindowStack::activateApp()
{
    if (appActive_) return;
    appActive_ = true;
    emit_({.type = HostEvent::Type::AppActivated});
}

void WindowStack::shown(std::uint32_t id, bool activating)
{
    toFront(id);
    if (activating) activate(id);
    repoint();
}

void WindowStack::hidden(std::uint32_t id)
{
    // Comes first, so that order_.back() and windowAt() below no longer find this window.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    if (hover_ == id) {
        hover_ = 0;
        emit_({.type = HostEvent::Type::PointerLeft, .window = id});
    }
    if (capture_ == id) {
        capture_ = 0;
        moving_ = 0;
    }
    if (active_ == id) activate(order_.empty() ? 0 : order_.back());
    repoint();
}

void WindowStack::raised(std::uint32_t id)
{
    toFront(id);
    activate(id);
    repoint();
}

void WindowStack::forget(std::uint32_t id)
{
    // Emits nothing and leaves active_ alone, which is why hidden() must already have passed the
    // activation on.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    if (hover_ == id) hover_ = 0;
    if (capture_ == id) capture_ = 0;
    if (moving_ == id) moving_ = 0;
}

void WindowStack::startMove(std::uint32_t id)
{
    // Without the button check, a stale moving_ would drag the window at the next left press.
    if (windows_.exists(id) && (buttons_ & ssLeft)) moving_ = id;
}

} // namespace platform
