// Creation of the message windows in their required order: the info-error and time-up
// windows copy their pictures out of the level-done window.
#include "startup/message_windows.h"

#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "startup/info_error_window.h"
#include "startup/level_done_window.h"
#include "startup/results_window.h"
#include "startup/time_up_window.h"

namespace startup {

// Makes the game's windows and takes the message windows down in reverse order. The level-done
// window comes first and is handed to the others as their model, which is why the list is emptied
// from its back. The main window is made before them all, since each message window registers with
// it on construction and signs off in its destructor.
MessageWindows createMessageWindows(window::TForm1& form1)
{
    MessageWindows m;
    auto Form2 = std::make_unique<TForm2>(form1);
    TForm2& model = *Form2; // the others copy its pictures
    m.windows.push_back(std::move(Form2));
    m.windows.push_back(std::make_unique<TForm3>(form1, model));
    m.windows.push_back(std::make_unique<TForm4>(form1, model));
    m.windows.push_back(std::make_unique<ResultsWindow>(form1, model));
    return m;
}

MessageWindows& MessageWindows::operator=(MessageWindows&& other)
{
    // Self-assignment must be skipped, or closeAll would destroy the very windows to be kept.
    // Otherwise the old windows go first, in their safe order, before the vector takes over the
    // new ones.
    if (this != &other) {
        closeAll();
        windows = std::move(other.windows);
    }
    return *this;
}

MessageWindows::~MessageWindows() { closeAll(); }

void MessageWindows::closeAll()
{
    while (!windows.empty()) windows.pop_back();
}

MessageForm& MessageWindows::operator[](window::Message m) const
{
    for (const auto& w : windows)
        if (w->which() == m) return *w;
    // A reference cannot stand for a missing window, so asking for a kind that was not made ends
    // the program.
    std::abort();
}

GameWindows createGameWindows(bool withMessageWindows)
{
    platform::app().setTitle(std::string(window::appTitle));
    GameWindows w;
    w.main = std::make_unique<window::TForm1>();
    w.main->setCaption(std::string(window::MyCaption));
    if (withMessageWindows) w.messages = createMessageWindows(*w.main);
    return w;
}

} // namespace startup
