// The level-done window.
#include "messages/level_done_window.h"

#include <string>

#include "rules/game_state.h"
#include "text/texts.h"

namespace messages {

namespace {
constexpr platform::Color paleYellow = 0x00E2FDFE;
constexpr platform::Color brown = 0x00004080;
constexpr platform::Color red = 0x000000FF;
constexpr platform::Color black = 0x00000000;
} // namespace

// Makes everything that does not depend on the level; prepare adds the level line. The background
// and title picture made here also serve as the model for the other message windows.
TForm2::TForm2(window::MessageHost& host)
    : MessageForm(host, window::Message::levelDone, 495, 258, {0x0000CCCC, 0x00006666})
{
    Image2_ = makeImage("F2_BILD", false);
    aus_ = makeImage("F2_AUS", true);
    Image1_ = makeImage("F2_TITEL", true);
    Image1_->setHint(text::str(text::Id::dragHint));
    Label1 = makeText("", 32, paleYellow);
    Label2 = makeText("", 32, brown);
    Label3 = makeText(text::str(text::Id::congratulation), 40, paleYellow);
    Label4 = makeText(text::str(text::Id::congratulation), 40, black);
    Image3_ = makeImage("F2_EMBLEM", true);
    Image3_->setLeft(24);
    Image3_->setTop(25);
    // The title picture is centred, then moved 10 pixels to the right.
    arrange(36, 10);
    Label3->setLeft((clientWidth() - Label3->width()) / 2);
    Label3->setTop(116);
    offsetCopy(*Label4, *Label3, -2);
    // Only the height is fixed here: the left edge depends on the width of the caption, which
    // prepare sets.
    Label1->setTop(168);
}

void TForm2::prepare(int level)
{
    Label1->setCaption(text::fill(text::Id::levelCleared, {std::to_string(level)}));
    Label4->setFontColor(level == rules::maxlevel ? red : black);
    Label2->setCaption(Label1->caption());
    Label1->setLeft((clientWidth() - Label1->width()) / 2);
    offsetCopy(*Label2, *Label1, -2);
}

void TForm2::closeEffects() { host_.levelMessages().levelDoneClosed(); }

} // namespace messages
