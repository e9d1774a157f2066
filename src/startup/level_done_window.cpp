// The level-done window.
#include "startup/level_done_window.h"

#include <string>

#include "rules/spielstand.h"
#include "window/main_window.h"

namespace startup {

namespace {
// Builds the window that congratulates on a cleared level. The constructor lays out what stays the
// same, and prepare fills in the level, so it must run before showOverBoard: until then Label1 and
// Label2 are empty. Each text is a pair of labels, the second placed relative to the first.
constexpr platform::Color blassgelb = 0x00E2FDFE;
constexpr platform::Color braun = 0x00004080;
constexpr platform::Color rot = 0x000000FF;
constexpr platform::Color schwarz = 0x00000000;
} // namespace

TForm2::TForm2(window::TForm1& form1) : MessageForm(form1, 495, 258, {0x0000CCCC, 0x00006666}) {
    Image2_ = bild("F2_BILD", false);
    aus_ = bild("F2_AUS", true);
    Image1_ = bild("F2_TITEL", true);
    Image1_->setHint("Verschieben");
    Label1 = text("", 32, blassgelb);
    Label2 = text("", 32, braun);
    Label3 = text("Gratulation", 40, blassgelb);
    Label4 = text("Gratulation", 40, schwarz);
    Image3_ = bild("F2_EMBLEM", true);
    Image3_->setLeft(24);
    Image3_->setTop(25);
    einrichten(36, 10);
    Label3->setLeft((clientWidth() - Label3->width()) / 2);
    Label3->setTop(116);
    versetzt(*Label4, *Label3, -2);
    // Only the top is fixed here; the left edge depends on the caption's width and is set in
    // prepare.
    Label1->setTop(168);
}

void TForm2::prepare(int level) {
    Label1->setCaption("Level " + std::to_string(level) + " geschafft");
    // Set on every call, so black returns after a last level turned it red.
    Label4->setFontColor(level == rules::maxlevel ? rot : schwarz);
    Label2->setCaption(Label1->caption());
    Label1->setLeft((clientWidth() - Label1->width()) / 2);
    versetzt(*Label2, *Label1, -2);
}

void TForm2::showOverBoard() { zeigenUeberBrett(); }

void TForm2::schliessEffekte() { form1_.levelDoneClosed(); }

// Goes through form1_, so the main window must outlive this one.
TForm2::~TForm2() { form1_.forgetMessageWindow(this); }

} // namespace startup
