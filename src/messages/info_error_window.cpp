// The info-error window.
#include "messages/info_error_window.h"

#include "messages/level_done_window.h"
#include "text/texts.h"

namespace messages {

namespace {
constexpr platform::Color tint = 0x00A8A0FF;
constexpr platform::Color lightOrange = 0x0084D7FB;
} // namespace

// The background refers to the picture of form2 and is tinted only when needed, so form2 has to
// outlive this window.
TForm3::TForm3(window::MessageHost& host, TForm2& form2)
    : MessageForm(host, window::Message::infoError, 630, 294, {0x000033EE, 0x00000060})
{
    // Sets the background and the title picture, both of which arrange needs below.
    tintedCopy(form2, tint);
    aus_ = makeImage("F3_AUS", true);
    Label1 = makeText(text::str(text::Id::infoError), 32, platform::clBlack);
    Label2 = makeText(Label1->caption(), 32, lightOrange);
    Image3_ = makeImage("F3_EMBLEM", true);
    Image3_->setLeft(22);
    Image3_->setTop(20);
    arrange(56, 0);
    Label1->setLeft((clientWidth() - Label1->width()) / 2);
    Label1->setTop(clientHeight() - Label1->height() - 77);
    // The light text lies 2 pixels left of and above the black one, which shows as its shadow.
    offsetCopy(*Label2, *Label1, -2);
}

void TForm3::closeEffects() { host_.levelMessages().infoErrorClosed(); }

} // namespace messages
