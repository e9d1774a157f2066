// The message windows, created after the main window in their fixed order (level done, info
// error, time up, results); each puts itself on the main window's list. They live as long as
// the entry routine runs.
#pragma once

#include <memory>
#include <vector>

#include "messages/message_form.h"
#include "window/message_host.h"
#include "window/message_windows.h"

namespace messages {

struct MessageWindows {
    std::vector<std::unique_ptr<MessageForm>> windows; // in the order they were made

    MessageWindows() = default;
    MessageWindows(MessageWindows&&) = default;
    MessageWindows& operator=(MessageWindows&& other);
    ~MessageWindows(); // the last made goes first: the later ones use the level-done window's pictures

    // The window of that kind (tests look at one by it); it must have been made.
    MessageForm& operator[](window::Message m) const;

private:
    void closeAll();
};

// Creates the message windows in their order; a new window is one more line here.
MessageWindows createMessageWindows(window::MessageHost& host);

} // namespace messages
