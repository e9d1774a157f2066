// The three message windows, created after the main window in their fixed order (level done,
// info error, time up) and handed to it. They live as long as the entry routine runs.
#pragma once

#include <memory>

#include "platform/form.h"
#include "window/main_window.h"

namespace startup {

struct MessageWindows {
    std::unique_ptr<platform::Form> Form2;
    std::unique_ptr<platform::Form> Form3;
    std::unique_ptr<platform::Form> Form4;
};

// Creates Form2, Form3, Form4 in this order and tells the main window about them.
MessageWindows createMessageWindows(window::TForm1& form1);

// The game's windows as the program makes them: the application titled, the main window with
// its caption, then (unless left out) the message windows. The message windows go first, and
// tell the main window so as they go.
struct GameWindows {
    std::unique_ptr<window::TForm1> main;
    MessageWindows messages;
};
// The application must exist.
GameWindows createGameWindows(bool withMessageWindows = true);

} // namespace startup
