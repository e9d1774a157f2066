// Creation of the message windows in their required order: the info-error and time-up
// windows copy their pictures out of the level-done window.
#include "startup/message_windows.h"

namespace startup {

MessageWindows createMessageWindows(window::TForm1& form1)
{
    MessageWindows m;
    // The message window classes join here once they exist.
    form1.setMessageWindows(nullptr, nullptr, nullptr);
    return m;
}

} // namespace startup
