// The time-up window: the time limit has run out. Closing it offers the same level again.
#pragma once

#include "messages/message_form.h"

namespace messages {

class TForm2;

class TForm4 : public MessageForm {
public:
    TForm4(window::MessageHost& host, TForm2& form2);

    std::unique_ptr<platform::Label> Label2, Label1; // back (black) and front of the text

protected:
    void beforeClose() override;
    void closeEffects() override;
};

} // namespace messages
