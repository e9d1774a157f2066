// The time-up window.
#include "messages/time_up_window.h"

#include "messages/level_done_window.h"
#include "text/texts.h"

namespace messages {

namespace {
// Builds the time-up message from a black caption and a light blue copy of it, and hands both
// closing steps to the host's level messages.
constexpr platform::Color tint = 0x00D70000;
constexpr platform::Color lightBlue = 0x00FFD295;
} // namespace

TForm4::TForm4(window::MessageHost& host, TForm2& form2)
    : MessageForm(host, window::Message::timeUp, 521, 270, {0x00EE3300, 0x00004000})
{
    tintedCopy(form2, tint);
    Label2 = makeText(text::str(text::Id::timeUp), 32, platform::clBlack);
    Label1 = makeText(Label2->caption(), 32, lightBlue);
    aus_ = makeImage("F4_AUS", true);
    Image3_ = makeImage("F4_EMBLEM", true);
    Image3_->setLeft(24);
    Image3_->setTop(32);
    arrange(32, 0);
    // Centred by its own width, so this comes after the text is made: a 200 wide label in a 500
    // wide area starts at 150.
    Label1->setLeft((clientWidth() - Label1->width()) / 2);
    Label1->setTop(168);
    offsetCopy(*Label2, *Label1, -2);
}

void TForm4::beforeClose() { host_.levelMessages().timeUpClosing(); }

void TForm4::closeEffects() { host_.levelMessages().timeUpClosed(); }

} // namespace messages
