// The info-error window: the info document could not be opened. Closing it lets a paused
// level clock go on.
#pragma once

#include "messages/message_form.h"

namespace messages {

class TForm2;

class TForm3 : public MessageForm {
public:
    TForm3(window::MessageHost& host, TForm2& form2);

    std::unique_ptr<platform::Label> Label1, Label2; // back and front of the text

protected:
    void closeEffects() override;
};

} // namespace messages
