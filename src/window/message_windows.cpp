// The main window's list of message windows.
#include "window/message_windows.h"

#include <algorithm>

namespace window {

// Compares addresses, so the window must be the same object that was added; a window that is not
// in the list changes nothing.
void MessageWindows::remove(const MessageWindow& w) { std::erase(list_, &w); }

MessageWindow* MessageWindows::find(Message m) const
{
    // Two windows of one kind may both be in the list; the one added first is the one found.
    const auto it = std::find_if(list_.begin(), list_.end(), [m](const MessageWindow* w) { return w->which() == m; });
    return it == list_.end() ? nullptr : *it;
}

MessageWindow* MessageWindows::shown() const
{
    const auto it = std::find_if(list_.begin(), list_.end(), [](const MessageWindow* w) { return w->isShown(); });
    return it == list_.end() ? nullptr : *it;
}

void MessageWindows::showOverBoard(Message m)
{
    // When no window of that kind was made, find gives null and the request is dropped silently,
    // as in hide and prepare.
    if (MessageWindow* w = find(m)) w->showOverBoard();
}

void MessageWindows::hide(Message m)
{
    if (MessageWindow* w = find(m)) w->hideWindow();
}

void MessageWindows::prepare(Message m, int level)
{
    if (MessageWindow* w = find(m)) w->prepare(level);
}

void MessageWindows::focusShown() const
{
    if (MessageWindow* w = shown()) w->takeFocus();
}

} // namespace window
