// The help window (F1): the rules in a few sentences, every key, and a button that opens the
// info document, in the style of the message windows on a calm ground. Closing it lets a held
// level clock go on.
#pragma once

#include <memory>
#include <vector>

#include "messages/message_form.h"

namespace messages {

class TForm2;

class HelpWindow : public MessageForm {
public:
    HelpWindow(window::MessageHost& host, TForm2& form2);

    std::unique_ptr<platform::Label> Title1, Title2;     // back and front of the heading
    std::vector<std::unique_ptr<platform::Label>> rules; // the rules, line by line
    std::unique_ptr<platform::Label> keysTitle;          // "Tasten"
    std::unique_ptr<platform::Label> keys, meanings;     // the keys' table, two columns
    std::unique_ptr<platform::Label> documentButton;     // opens the info document

protected:
    void closeEffects() override;

private:
    void documentButtonReleased();
};

} // namespace messages
