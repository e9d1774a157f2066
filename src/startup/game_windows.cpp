// The main window, then the message windows it hosts.
#include "startup/game_windows.h"

#include <string>

#include "platform/application.h"

namespace startup {

GameWindows createGameWindows(bool withMessageWindows)
{
    platform::app().setTitle(std::string(window::appTitle));
    GameWindows w;
    w.main = std::make_unique<window::TForm1>();
    w.main->setCaption(std::string(window::MyCaption));
    if (withMessageWindows) w.messages = messages::createMessageWindows(*w.main);
    return w;
}

} // namespace startup
