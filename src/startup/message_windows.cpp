// Creation of the message windows in their required order: the info-error and time-up
// windows copy their pictures out of the level-done window.
#include "startup/message_windows.h"

#include <string>

#include "platform/application.h"
#include "startup/info_error_window.h"
#include "startup/level_done_window.h"
#include "startup/time_up_window.h"

namespace startup {

MessageWindows createMessageWindows(window::TForm1& form1)
{
    MessageWindows m;
    auto form2 = std::make_unique<TForm2>(form1);
    auto form3 = std::make_unique<TForm3>(form1, *form2);
    auto form4 = std::make_unique<TForm4>(form1, *form2);
    form1.setMessageWindows(form2.get(), form3.get(), form4.get());
    m.Form2 = std::move(form2);
    m.Form3 = std::move(form3);
    m.Form4 = std::move(form4);
    return m;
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
