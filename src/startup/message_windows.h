// The message windows, created after the main window in their fixed order (level done, info
// error, time up); each puts itself on the main window's list. They live as long as the entry
// routine runs.
#pragma once

#include <memory>
#include <vector>

#include "startup/message_form.h"
#include "window/main_window.h"

namespace startup {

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
MessageWindows createMessageWindows(window::TForm1& form1);

// The game's windows as the program makes them: the application titled, the main window with
// its caption, then (unless left out) the message windows. The message windows go first, and
// take themselves off the main window's list as they go.
struct GameWindows {
    std::unique_ptr<window::TForm1> main;
    MessageWindows messages;
};
// The application must exist.
GameWindows createGameWindows(bool withMessageWindows = true);

} // namespace startup
