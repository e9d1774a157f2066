// Creation of the message windows in their required order: the info-error, time-up and results
// windows copy their pictures out of the level-done window.
#include "messages/message_windows.h"

#include <cstdlib>

#include "messages/help_window.h"
#include "messages/info_error_window.h"
#include "messages/level_done_window.h"
#include "messages/results_window.h"
#include "messages/time_up_window.h"

namespace messages {

MessageWindows createMessageWindows(window::MessageHost& host)
{
    MessageWindows m;
    auto Form2 = std::make_unique<TForm2>(host);
    TForm2& model = *Form2; // the others copy its pictures
    m.windows.push_back(std::move(Form2));
    m.windows.push_back(std::make_unique<TForm3>(host, model));
    m.windows.push_back(std::make_unique<TForm4>(host, model));
    m.windows.push_back(std::make_unique<ResultsWindow>(host, model));
    m.windows.push_back(std::make_unique<HelpWindow>(host, model));
    return m;
}

MessageWindows& MessageWindows::operator=(MessageWindows&& other)
{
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
    std::abort();
}

} // namespace messages
