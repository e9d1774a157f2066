// The info-error window: the info document could not be opened. Closing it lets a paused
// level clock go on.
#pragma once

#include "startup/message_form.h"
#include "window/message_windows.h"

namespace startup {

class TForm2;

class TForm3 : public MessageForm, public window::MessageWindow {
public:
    TForm3(window::TForm1& form1, TForm2& form2);
    ~TForm3() override; // the main window forgets it

    void showOverBoard() override { placeAndShow(); }
    void hideWindow() override { hide(); }
    bool isShown() const override { return visible(); }
    void takeFocus() override { setFocus(); }

    std::unique_ptr<platform::Label> Label1, Label2; // back and front of the text

protected:
    void closeEffects() override;
};

} // namespace startup
