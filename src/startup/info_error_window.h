// The info-error window: the info document could not be opened. Closing it lets a paused
// level clock go on.
#pragma once

#include "startup/message_form.h"

namespace startup {

class TForm2;

class TForm3 : public MessageForm {
public:
    TForm3(window::TForm1& form1, TForm2& form2);

    std::unique_ptr<platform::Label> Label1, Label2; // back and front of the text

protected:
    void closeEffects() override;
};

} // namespace startup
