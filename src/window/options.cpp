// The player's choices in the panel right of the board: difficulty, board variant and level,
// the level digit and its pulse. Each choice is saved at once and refused while a level runs,
// when the choices are locked.
#include <string>

#include "flow/choices.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/lifecycle.h"
#include "window/options.h"
#include "window/pointers.h"

namespace window {

namespace {

// The label's colour is itself the record of the choice: makegrad sets it and this reads it back.
// The cast is unchecked, so only the three difficulty labels may be passed in.
bool isChosen(const platform::Control& c) { return static_cast<const platform::Label&>(c).font().color == flow::hell; }

// Font sizes the way a 96-dpi desktop converts them, rounding to the nearest.
int pixelsToPoints(int px) { return (px * 72 + 48) / 96; }
// The added 36 is half the divisor: 11 points give (1056 + 36) / 72 = 15 pixels, where plain
// division would give 14.
int pointsToPixels(int pt) { return (pt * 96 + 36) / 72; }
} // namespace

void OptionsPanel::wire()
{
    auto handler =
        [this](void (OptionsPanel::*h)(platform::Control&, platform::MouseButton, platform::ShiftState, int, int)) {
            // The closure keeps its own copy of h, so it stays usable after wire() returns; it
            // also keeps this, so the panel must outlive its use by the controls.
            return [this, h](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x, int y) {
                (this->*h)(c, b, s, x, y);
            };
        };
    // The three labels share one pair of handlers, which tell them apart by Sender.
    for (auto* l : {panel_.Label9.get(), panel_.Label10.get(), panel_.Label11.get()}) {
        l->onMouseDown = handler(&OptionsPanel::Label9MouseDown);
        l->onMouseUp = handler(&OptionsPanel::Label9MouseUp);
    }
    panel_.zahl->onMouseDown = handler(&OptionsPanel::zahlMouseDown);
    panel_.zahl->onMouseUp = handler(&OptionsPanel::zahlMouseUp);
    panel_.zeitb->onMouseDown = handler(&OptionsPanel::zeitbMouseDown);
    panel_.zeitb->onMouseUp = handler(&OptionsPanel::zeitbMouseUp);
    panel_.Label15->onMouseDown = handler(&OptionsPanel::Label15MouseDown);
    panel_.Label15->onMouseUp = handler(&OptionsPanel::Label15MouseUp);
    panel_.Timer2.onTimer = [this] { Timer2Timer(); };
    panel_.Timer3.onTimer = [this] { Timer3Timer(); };
}

void OptionsPanel::Label9MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) {
        events_.sound("no", 1);
        return;
    }
    if (!isChosen(Sender)) platform::showPressed(Sender);
}

void OptionsPanel::Label9MouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    // Releasing on the difficulty already chosen ends here: no sound, nothing saved, and a running
    // pulse goes on.
    if (state_.lauf || isChosen(Sender)) return;
    events_.sound("blub", 1);
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state_.lauf) return;
    // The pulse stops before anzeige puts the digit back to its base size and its tick count to
    // zero.
    panel_.Timer2.setInterval(0);
    anzeige();
    // The label's address gives the number: Label9 is 0, Label10 is 1, any other sender 2. It must
    // be stored before gradschalten, which reads it for the colours, the points and the saved
    // value.
    state_.grad = &Sender == panel_.Label9.get() ? 0 : &Sender == panel_.Label10.get() ? 1 : 2;
    gradschalten();
    makezeit();
    L12(state_.zeit);
}

void OptionsPanel::gradschalten()
{
    makegrad();
    makepunkte();
    events_.dazu("Grad", std::to_string(state_.grad));
}

void OptionsPanel::makegrad()
{
    platform::Label* labels[] = {panel_.Label9.get(), panel_.Label10.get(), panel_.Label11.get()};
    // Any grad other than 0 or 1 selects Label11, so c is never left without a label.
    platform::Label* c = state_.grad == 0   ? panel_.Label9.get()
                         : state_.grad == 1 ? panel_.Label10.get()
                                            : panel_.Label11.get();
    for (auto* l : labels) {
        // This colour is also what isChosen tests, so changing it elsewhere would change which
        // label refuses a click.
        l->setFontColor(l == c ? flow::hell : flow::dunkel);
        l->setCursor(l == c ? pointerNorm : rules::pointerFinger);
    }
    panel_.glow->setLeft(c->left() - 9);
}

void OptionsPanel::Label15MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) {
        events_.sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::Label15MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int,
                                  int)
{
    if (state_.lauf) return;
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state_.lauf) return;
    events_.sound("blub", 1);
    // Left passes 1, every other button 2. makevarianz does not save, so the dazu call after it
    // must stay.
    makevarianz(Button == platform::MouseButton::Left ? 1 : 2);
    events_.dazu("Varianz", std::to_string(state_.varianz));
}

void OptionsPanel::makevarianz(std::int32_t v)
{
    // The stored variant, its caption, its hint and zuf all come from the same lookup and must
    // change together; setting varianz alone would leave the other three stale.
    state_.varianz = flow::nextVariant(state_.varianz, v);
    const flow::VariantChoice var = flow::variantChoice(state_.varianz);
    panel_.Label15->setCaption(std::string(var.caption));
    panel_.Label15->setHint(std::string(var.hint));
    state_.zuf = var.zuf;
}

void OptionsPanel::zahlMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) {
        events_.sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::zahlMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    if (state_.lauf) return;
    panel_.Timer2.setInterval(0);
    events_.sound("blub", 1);
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (state_.lauf) return;
    // The left button goes to the next level, every other button to the previous one. The level is
    // stored first because the calls below work from it.
    state_.level = static_cast<std::uint8_t>(Button == platform::MouseButton::Left ? rules::nextLevel(state_.level)
                                                                                   : flow::previousLevel(state_.level));
    makezeit();
    anzeige();
    makepunkte();
    L12(state_.zeit);
    events_.dazu("Level", std::to_string(state_.level));
}

void OptionsPanel::makelevel()
{
    // Unlike zahlMouseUp, this leaves the points and the time limit alone and does not check
    // whether a level runs; both are up to the caller.
    state_.level = static_cast<std::uint8_t>(rules::nextLevel(state_.level));
    anzeige();
    events_.dazu("Level", std::to_string(state_.level));
}

void OptionsPanel::makepunkte()
{
    state_.pkt = rules::startPoints(state_.grad, state_.level);
    game_.punkte(0);
}

void OptionsPanel::anzeige()
{
    cover_.setTint(flow::levelTint(state_.level));
    const std::string s = std::to_string(state_.level);
    grs = true;
    zhl = 0;
    // zahlgr gives the control a new picture with its font set, so it must run before the canvas
    // is taken below; drawing done earlier would be lost with the old picture.
    zahlgr();
    panel_.zahl->setLeft(events_.rightPanelLeft(mass));
    panel_.zahl->setTop(panel_.Label6->bottom() + 4);
    platform::Bitmap& picture = panel_.zahl->picture();
    platform::Canvas& c = picture.canvas();
    c.font.color = flow::levelDigitColour(state_.level);
    c.brushStyle = platform::BrushStyle::Clear;
    // Centres the digits by their measured width: text 18 wide in a side of 32 starts at (32 - 18)
    // / 2 = 7.
    c.textOut((mass - c.textWidth(s)) / 2, 1, s);
    picture.touch();
}

void OptionsPanel::zahlgr()
{
    // With mass at 32 the bitmap is 32 wide and 32 + 10 = 42 high, while the control is set to 32
    // by 32.
    platform::Bitmap picture(mass, mass + mass / 3, flow::choiceBackground);
    panel_.zahl->setPicture(picture);
    panel_.zahl->setWidth(mass);
    panel_.zahl->setHeight(mass);
    // The font goes on the canvas of the picture the control holds, the one anzeige draws on, not
    // on the local bitmap.
    platform::Canvas& c = panel_.zahl->picture().canvas();
    c.font.name = "Arial";
    c.font.bold = true;
    // Four thirds of Label5's size, worked out in whole points: a height of 16 pixels is 12
    // points, 12 * 4 / 3 is 16 points, and that gives 21 pixels.
    c.font.height = pointsToPixels(pixelsToPoints(panel_.Label5->font().height) * 4 / 3);
}

void OptionsPanel::Timer2Timer()
{
    // The pulse object lives for one tick only; its count and direction are copied back into the
    // members, or each tick would start from the same state.
    flow::Pulse pulse{zhl, grs};
    const flow::Pulse::Step s = pulse.tick();
    zhl = pulse.zhl;
    grs = pulse.grs;
    if (s.done) panel_.Timer2.setInterval(0);
    // Moving left by a and widening by twice a keeps the horizontal centre: with a = 1, left 100
    // and width 32 become 99 and 34, centre still 116. The top stays, so the height changes at the
    // lower edge.
    panel_.zahl->setLeft(panel_.zahl->left() - s.a);
    panel_.zahl->setWidth(panel_.zahl->width() + 2 * s.a);
    panel_.zahl->setHeight(panel_.zahl->height() + 2 * s.a);
}

void OptionsPanel::makeenabled(bool b)
{
    platform::Control* choices[] = {panel_.Label9.get(),  panel_.Label15.get(), panel_.Label10.get(),
                                    panel_.Label11.get(), panel_.zahl.get(),    panel_.zeitb.get()};
    // Locking changes only pointers and hints. The handlers stay wired, and the clicks on
    // difficulty, variant and level are refused by their own checks of state_.lauf.
    if (!b) {
        for (auto* c : choices) {
            c->setCursor(pointerCur4);
            c->setHint("");
        }
        panel_.start->setHint(text::str(text::Id::abortHint));
        return;
    }
    makegrad();
    // A step of -1 keeps the variant and serves to bring back the hint that locking emptied; the
    // pointer is not part of it and is set separately below.
    makevarianz(-1);
    panel_.Label9->setHint(text::str(text::Id::difficultyLowHint));
    panel_.Label10->setHint(text::str(text::Id::difficultyMiddleHint));
    panel_.Label11->setHint(text::str(text::Id::difficultyHighHint));
    panel_.zahl->setHint(text::str(text::Id::levelHint));
    panel_.zahl->setCursor(rules::pointerFinger);
    panel_.zeitb->setCursor(rules::pointerFinger);
    panel_.Label15->setCursor(rules::pointerFinger);
    panel_.start->setHint(text::str(text::Id::startHint));
    zeithint();
}

void OptionsPanel::prepareLevelDigit()
{
    // mass is 0 until here, and zahlgr takes the picture's and the control's size from it, so it
    // has to be set first.
    mass = 32;
    panel_.zahl->picture().canvas().font.name = "Arial";
    zahlgr();
    panel_.zahl->picture().canvas().font.bold = true;
    // The digit must not follow its picture's size, since zahlgr and the pulse set the control's
    // width and height themselves.
    panel_.zahl->setAutoSize(false);
}

} // namespace window
