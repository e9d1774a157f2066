// The game's windows as the program makes them: the application titled, the main window with
// its caption, then (unless left out) the message windows. The message windows go first, and
// take themselves off the main window's list as they go.
#pragma once

#include <memory>

#include "messages/message_windows.h"
#include "window/main_window.h"

namespace startup {

struct GameWindows {
    std::unique_ptr<window::TForm1> main;
    messages::MessageWindows messages;
};
// The application must exist.
GameWindows createGameWindows(bool withMessageWindows = true);

} // namespace startup
