// The level-done window: "Gratulation" and the level just cleared; closing it returns the
// main window to an idle board with the next level offered.
#pragma once

#include "messages/message_form.h"

namespace messages {

class TForm2 : public MessageForm {
public:
    explicit TForm2(window::MessageHost& host);

    void prepare(int level) override;

    // Back and front of the level line, back and front of "Gratulation".
    std::unique_ptr<platform::Label> Label1, Label2, Label3, Label4;

protected:
    void closeEffects() override;
};

} // namespace messages
