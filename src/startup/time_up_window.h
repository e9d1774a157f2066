// The time-up window: the time limit has run out. Closing it offers the same level again.
#pragma once

#include "startup/message_form.h"
#include "window/message_windows.h"

namespace startup {

class TForm2;

class TForm4 : public MessageForm, public window::MessageWindow {
public:
    TForm4(window::TForm1& form1, TForm2& form2);
    ~TForm4() override; // the main window forgets it

    void showOverBoard() override { placeAndShow(); }
    void hideWindow() override { hide(); }
    bool isShown() const override { return visible(); }
    void takeFocus() override { setFocus(); }

    std::unique_ptr<platform::Label> Label2, Label1; // back (black) and front of the text

protected:
    void beforeClose() override;
    void closeEffects() override;
};

} // namespace startup
