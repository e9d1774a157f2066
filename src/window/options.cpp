// The player's choices in the panel right of the board: difficulty, board variant and level,
// the level digit and its pulse. Each choice is saved at once and refused while a level runs,
// when the choices are locked.
#include <string>

#include "flow/choices.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/main_window.h"

namespace window {

namespace {

bool isChosen(const platform::Control& c) { return static_cast<const platform::Label&>(c).font().color == flow::hell; }

// Font sizes the way a 96-dpi desktop converts them, rounding to the nearest.
int pixelsToPoints(int px) { return (px * 72 + 48) / 96; }
int pointsToPixels(int pt) { return (pt * 96 + 36) / 72; }
} // namespace

void TForm1::Label9MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) {
        sound("no", 1);
        return;
    }
    if (!isChosen(Sender)) platform::showPressed(Sender);
}

void TForm1::Label9MouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf || isChosen(Sender)) return;
    sound("blub", 1);
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state.lauf) return;
    panel.Timer2.setInterval(0);
    anzeige();
    state.grad = &Sender == panel.Label9.get() ? 0 : &Sender == panel.Label10.get() ? 1 : 2;
    gradschalten();
    makezeit();
    L12(state.zeit);
}

void TForm1::gradschalten()
{
    makegrad();
    makepunkte();
    dazu("Grad", std::to_string(state.grad));
}

void TForm1::makegrad()
{
    platform::Label* labels[] = {panel.Label9.get(), panel.Label10.get(), panel.Label11.get()};
    platform::Label* c = state.grad == 0   ? panel.Label9.get()
                         : state.grad == 1 ? panel.Label10.get()
                                           : panel.Label11.get();
    for (auto* l : labels) {
        l->setFontColor(l == c ? flow::hell : flow::dunkel);
        l->setCursor(l == c ? pointerNorm : rules::pointerFinger);
    }
    panel.glow->setLeft(c->left() - 9);
}

void TForm1::Label15MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) {
        sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void TForm1::Label15MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    if (state.lauf) return;
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state.lauf) return;
    sound("blub", 1);
    makevarianz(Button == platform::MouseButton::Left ? 1 : 2);
    dazu("Varianz", std::to_string(state.varianz));
}

void TForm1::makevarianz(std::int32_t v)
{
    state.varianz = flow::nextVariant(state.varianz, v);
    const flow::VariantChoice var = flow::variantChoice(state.varianz);
    panel.Label15->setCaption(std::string(var.caption));
    panel.Label15->setHint(std::string(var.hint));
    state.zuf = var.zuf;
}

void TForm1::zahlMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) {
        sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void TForm1::zahlMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    if (state.lauf) return;
    panel.Timer2.setInterval(0);
    sound("blub", 1);
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state.lauf) return;
    state.level = static_cast<std::uint8_t>(Button == platform::MouseButton::Left ? rules::nextLevel(state.level)
                                                                                  : flow::previousLevel(state.level));
    makezeit();
    anzeige();
    makepunkte();
    L12(state.zeit);
    dazu("Level", std::to_string(state.level));
}

void TForm1::makelevel()
{
    state.level = static_cast<std::uint8_t>(rules::nextLevel(state.level));
    anzeige();
    dazu("Level", std::to_string(state.level));
}

void TForm1::makepunkte()
{
    state.pkt = rules::startPoints(state.grad, state.level);
    game.punkte(0);
}

void TForm1::anzeige()
{
    Farbe = flow::levelTint(state.level);
    const std::string s = std::to_string(state.level);
    grs = true;
    zhl = 0;
    zahlgr();
    panel.zahl->setLeft(rightPanelLeft(mass));
    panel.zahl->setTop(panel.Label6->bottom() + 4);
    platform::Bitmap& picture = panel.zahl->picture();
    platform::Canvas& c = picture.canvas();
    c.font.color = flow::levelDigitColour(state.level);
    c.brushStyle = platform::BrushStyle::Clear;
    c.textOut((mass - c.textWidth(s)) / 2, 1, s);
    picture.touch();
}

void TForm1::zahlgr()
{
    platform::Bitmap picture(mass, mass + mass / 3, flow::choiceBackground);
    panel.zahl->setPicture(picture);
    panel.zahl->setWidth(mass);
    panel.zahl->setHeight(mass);
    platform::Canvas& c = panel.zahl->picture().canvas();
    c.font.name = "Arial";
    c.font.bold = true;
    c.font.height = pointsToPixels(pixelsToPoints(panel.Label5->font().height) * 4 / 3);
}

void TForm1::Timer2Timer()
{
    flow::Pulse pulse{zhl, grs};
    const flow::Pulse::Step s = pulse.tick();
    zhl = pulse.zhl;
    grs = pulse.grs;
    if (s.done) panel.Timer2.setInterval(0);
    panel.zahl->setLeft(panel.zahl->left() - s.a);
    panel.zahl->setWidth(panel.zahl->width() + 2 * s.a);
    panel.zahl->setHeight(panel.zahl->height() + 2 * s.a);
}

void TForm1::makeenabled(bool b)
{
    platform::Control* choices[] = {panel.Label9.get(),  panel.Label15.get(), panel.Label10.get(),
                                    panel.Label11.get(), panel.zahl.get(),    panel.zeitb.get()};
    if (!b) {
        for (auto* c : choices) {
            c->setCursor(pointerCur4);
            c->setHint("");
        }
        panel.start->setHint(text::str(text::Id::abortHint));
        return;
    }
    makegrad();
    makevarianz(-1);
    panel.Label9->setHint(text::str(text::Id::difficultyLowHint));
    panel.Label10->setHint(text::str(text::Id::difficultyMiddleHint));
    panel.Label11->setHint(text::str(text::Id::difficultyHighHint));
    panel.zahl->setHint(text::str(text::Id::levelHint));
    panel.zahl->setCursor(rules::pointerFinger);
    panel.zeitb->setCursor(rules::pointerFinger);
    panel.Label15->setCursor(rules::pointerFinger);
    panel.start->setHint(text::str(text::Id::startHint));
    zeithint();
}

void TForm1::prepareLevelDigit()
{
    mass = 32;
    panel.zahl->picture().canvas().font.name = "Arial";
    zahlgr();
    panel.zahl->picture().canvas().font.bold = true;
    panel.zahl->setAutoSize(false);
}

} // namespace window
