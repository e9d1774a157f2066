// The player's choices in the panel right of the board: difficulty, board variant and level,
// the level digit and its pulse, the time-limit switch. Each choice is saved at once and
// refused while a level runs, when the choices are locked.
#include "window/options.h"

#include <string>

#include "flow/choices.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/make_controls.h"
#include "window/paint.h"
#include "window/pointers.h"

namespace window {

namespace {

// The colour makegrad gives a label is the only mark of the chosen difficulty: whatever is not
// exactly flow::hell counts as not chosen. The cast is unchecked, so pass labels only.
bool isChosen(const platform::Control& c) { return static_cast<const platform::Label&>(c).font().color == flow::hell; }

// Font sizes the way a 96-dpi desktop converts them, rounding to the nearest.
int pixelsToPoints(int px) { return (px * 72 + 48) / 96; }
// Adding half the divisor (36 of 72) before the integer division rounds to the nearest, for sizes
// not below zero: 20 pt gives (1920 + 36) / 72 = 27 px.
int pointsToPixels(int pt) { return (pt * 96 + 36) / 72; }

// makeenabled puts this ground back when it unlocks the choices, so it must stay the one
// makeChoice gives. The digit's picture takes flow::choiceBackground instead.
constexpr platform::Color choiceBackground = 0x0000A400;
constexpr platform::Color lockedBackground = 0x00707070; // the choices' ground while refused
constexpr platform::Color choiceDark = 0x0000D500;

// A label with an opaque green background: the option choices.
std::unique_ptr<platform::Label> makeChoice(platform::Container& parent, std::string caption, std::string hint,
                                            platform::Color font)
{
    auto l = makeLabel(parent, std::move(caption), panelFont(27, font));
    // makeLabel leaves the label transparent. It has to be opaque for its ground to show, since
    // makeenabled marks the locked state by changing that colour.
    l->setTransparent(false);
    l->setColor(choiceBackground);
    l->setHint(std::move(hint));
    l->setCursor(rules::pointerFinger);
    return l;
}

using Handler = void (OptionsPanel::*)(platform::Control&, platform::MouseButton, platform::ShiftState, int, int);

} // namespace

// Only makes the picture. makegrad sets its left edge and placeGlow its top, and both read the
// difficulty labels, so createChoices must run before them.
void OptionsPanel::createGlow() { glow = makeImage(window_, "GLOW", true); }

void OptionsPanel::createChoices()
{
    // Turns a member function into a callback for a control. The callback keeps `this`, so the
    // panel must stay at its address while its controls can still fire.
    auto handler = [this](Handler h) {
        return [this, h](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x, int y) {
            (this->*h)(c, b, s, x, y);
        };
    };
    Label8 = makeLabel(window_, text::str(text::Id::difficultyCaption), captionFont(27));
    // Starts in flow::hell, the other two darker, so isChosen already holds for grad 0 before
    // makegrad has run.
    Label9 =
        makeChoice(window_, text::str(text::Id::difficultyLow), text::str(text::Id::difficultyLowHint), flow::hell);
    Label10 = makeChoice(window_, text::str(text::Id::difficultyMiddle), text::str(text::Id::difficultyMiddleHint),
                         choiceDark);
    Label11 =
        makeChoice(window_, text::str(text::Id::difficultyHigh), text::str(text::Id::difficultyHighHint), choiceDark);
    // The three share one pair of handlers, which tell them apart by the address of Sender.
    for (auto* l : {Label9.get(), Label10.get(), Label11.get()}) {
        l->onMouseDown = handler(&OptionsPanel::Label9MouseDown);
        l->onMouseUp = handler(&OptionsPanel::Label9MouseUp);
    }

    // The empty name loads nothing, as zahlgr makes the picture. Stretching lets Timer2Timer pulse
    // the digit by resizing the control alone, without drawing it again.
    zahl = makeImage(window_, "", false);
    zahl->setStretch(true);
    zahl->setCursor(rules::pointerFinger);
    zahl->setHint(text::str(text::Id::levelHint));
    zahl->onMouseDown = handler(&OptionsPanel::zahlMouseDown);
    zahl->onMouseUp = handler(&OptionsPanel::zahlMouseUp);
    Timer2.onTimer = [this] { Timer2Timer(); };

    zeitb = std::make_unique<platform::Image>(window_);
    zeitb->setBounds(0, 0, 105, 26);
    zeitb->setTransparent(true);
    zeitb->setCursor(rules::pointerFinger);
    zeitb->setHint(text::str(text::Id::timeLimitDesignedHint));
    zeitb->onMouseDown = handler(&OptionsPanel::zeitbMouseDown);
    zeitb->onMouseUp = handler(&OptionsPanel::zeitbMouseUp);
}

void OptionsPanel::createVariant()
{
    Label14 = makeLabel(window_, text::str(text::Id::variantCaption), captionFont(27));
    Label15 = makeChoice(window_, text::str(text::Id::variantA), text::str(text::Id::variantAHint), flow::hell);
    Label15->onMouseDown = [this](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x, int y) {
        Label15MouseDown(c, b, s, x, y);
    };
    Label15->onMouseUp = [this](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x, int y) {
        Label15MouseUp(c, b, s, x, y);
    };
}

void OptionsPanel::Label9MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (run_.lauf) {
        refuse();
        return;
    }
    // The chosen label is not shown pressed, because Label9MouseUp returns early for it and would
    // never show it released.
    if (!isChosen(Sender)) platform::showPressed(Sender);
}

void OptionsPanel::Label9MouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    // A locked choice is silent here, since the press has already called refuse. A click on the
    // chosen difficulty neither sounds nor saves.
    if (run_.lauf || isChosen(Sender)) return;
    parts_.sounds.sound("blub", 1);
    platform::showReleased(Sender);
    // Runs the messages waiting in the queue, so other handlers may run inside this call. Nothing
    // of the choice is changed before it, and run_ is read again after it.
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (run_.lauf) return;
    // The pulse stops before anzeige puts the digit back to its resting size. A later tick would
    // resize it again.
    Timer2.setInterval(0);
    anzeige();
    state_.grad = &Sender == Label9.get() ? 0 : &Sender == Label10.get() ? 1 : 2;
    gradschalten();
    parts_.clock.showLevelTime();
}

// Expects state_.grad to be set already: the highlight, the start points and the saved value are
// all taken from it.
void OptionsPanel::gradschalten()
{
    makegrad();
    makepunkte();
    parts_.settings.dazu("Grad", std::to_string(state_.grad));
}

void OptionsPanel::makegrad()
{
    platform::Label* labels[] = {Label9.get(), Label10.get(), Label11.get()};
    // Values other than 0 and 1 fall to Label11. Exactly one label ends up in flow::hell, which
    // isChosen relies on, and it gets the plain pointer because clicking it does nothing.
    platform::Label* c = state_.grad == 0 ? Label9.get() : state_.grad == 1 ? Label10.get() : Label11.get();
    for (auto* l : labels) {
        l->setFontColor(l == c ? flow::hell : flow::dunkel);
        l->setCursor(l == c ? pointerNorm : rules::pointerFinger);
    }
    // The same 9 pixels that placeGlow takes off the top: a label at left 40 puts the glow at 31.
    glow->setLeft(c->left() - 9);
}

void OptionsPanel::Label15MouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (run_.lauf) {
        refuse();
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::Label15MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int,
                                  int)
{
    if (run_.lauf) return;
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (run_.lauf) return;
    // Sounded only after the second look at run_, so a release overtaken by a level start stays
    // silent. The difficulty and the digit sound before that look.
    parts_.sounds.sound("blub", 1);
    makevarianz(Button == platform::MouseButton::Left ? 1 : 2);
    parts_.settings.dazu("Varianz", std::to_string(varianz));
}

// Brings caption, hint and state_.zuf in line with varianz. setVariant changes varianz alone, so a
// call with -1 must follow it before the rest agrees. Saving is left to the caller.
void OptionsPanel::makevarianz(std::int32_t v)
{
    varianz = flow::nextVariant(varianz, v);
    const flow::VariantChoice var = flow::variantChoice(varianz);
    Label15->setCaption(std::string(var.caption));
    Label15->setHint(std::string(var.hint));
    state_.zuf = var.zuf;
}

void OptionsPanel::zahlMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (run_.lauf) {
        refuse();
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::zahlMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    if (run_.lauf) return;
    Timer2.setInterval(0);
    parts_.sounds.sound("blub", 1);
    platform::showReleased(Sender);
    platform::app().processMessages();
    // A start queued behind this release has begun a level meanwhile: its choices stay.
    if (run_.lauf) return;
    // The left button goes forward, any other goes back. What follows reads the new level from
    // state_, so this assignment has to come first.
    state_.level = static_cast<std::uint8_t>(Button == platform::MouseButton::Left ? rules::nextLevel(state_.level)
                                                                                   : flow::previousLevel(state_.level));
    parts_.clock.makezeit();
    anzeige();
    makepunkte();
    // Passes on the zeit the clock holds after makezeit, hence the order of the two calls.
    parts_.clock.L12(parts_.clock.state().zeit);
    parts_.settings.dazu("Level", std::to_string(state_.level));
}

// Unlike zahlMouseUp it neither looks at run_ nor renews the start points or the clock; a caller
// that needs these must see to them.
void OptionsPanel::makelevel()
{
    state_.level = static_cast<std::uint8_t>(rules::nextLevel(state_.level));
    anzeige();
    parts_.settings.dazu("Level", std::to_string(state_.level));
}

// Depends on both grad and level, so it is called after either one changes.
void OptionsPanel::makepunkte()
{
    state_.pkt = rules::startPoints(state_.grad, state_.level);
    game_.punkte(0);
}

// Puts the pulse back to its first tick but leaves Timer2 alone: a running pulse starts over, a
// stopped one stays stopped.
void OptionsPanel::anzeige()
{
    parts_.cover.setTint(flow::levelTint(state_.level));
    const std::string s = std::to_string(state_.level);
    grs = true;
    zhl = 0;
    // Gives a blank picture and the resting size, undoing what a pulse had added. It also sets the
    // font, which textWidth below needs.
    zahlgr();
    zahl->setLeft(parts_.panel.centredLeft(mass));
    zahl->setTop(parts_.panel.Label6->bottom() + 4);
    platform::Bitmap& picture = zahl->picture();
    platform::Canvas& c = picture.canvas();
    c.font.color = flow::levelDigitColour(state_.level);
    c.brushStyle = platform::BrushStyle::Clear;
    // Centres the number across the picture: a text 18 wide on a mass of 32 starts at (32 - 18) /
    // 2 = 7.
    c.textOut((mass - c.textWidth(s)) / 2, 1, s);
    picture.touch();
}

void OptionsPanel::zahlgr()
{
    // With a mass of 32 the picture is 32 x 42 while the control is 32 x 32, so stretching
    // squeezes the height by about a quarter.
    platform::Bitmap picture(mass, mass + mass / 3, flow::choiceBackground);
    zahl->setPicture(picture);
    zahl->setWidth(mass);
    zahl->setHeight(mass);
    platform::Canvas& c = zahl->picture().canvas();
    c.font.name = "Arial";
    c.font.bold = true;
    // The digit is a third larger than Label5's font, worked out in whole points: a height of 24
    // px gives 18 pt, then 24 pt, then 32 px. Label5 must exist by now.
    c.font.height = pointsToPixels(pixelsToPoints(parts_.panel.Label5->font().height) * 4 / 3);
}

void OptionsPanel::Timer2Timer()
{
    // The Pulse lives for one tick only; its progress is kept in zhl and grs, which anzeige
    // resets.
    flow::Pulse pulse{zhl, grs};
    const flow::Pulse::Step s = pulse.tick();
    zhl = pulse.zhl;
    grs = pulse.grs;
    if (s.done) Timer2.setInterval(0);
    // Moving left by a and widening by 2a keeps the centre still: with a = 1, left 100 and width
    // 32 become 99 and 34, centre 116 both times. The top stays, so the height changes at the
    // lower edge.
    zahl->setLeft(zahl->left() - s.a);
    zahl->setWidth(zahl->width() + 2 * s.a);
    zahl->setHeight(zahl->height() + 2 * s.a);
}

void OptionsPanel::makeenabled(bool b)
{
    platform::Control* choices[] = {Label9.get(), Label15.get(), Label10.get(), Label11.get(), zahl.get(), zeitb.get()};
    platform::Label* labels[] = {Label9.get(), Label10.get(), Label11.get(), Label15.get()};
    if (!b) {
        for (auto* c : choices) {
            c->setCursor(pointerCur4);
            c->setHint("");
        }
        // Refused while the level runs, and seen to be: the choices on grey, the digit and the
        // switch in grey values.
        locked_ = true;
        for (auto* l : labels) l->setColor(lockedBackground);
        for (platform::Image* i : {zahl.get(), zeitb.get()}) {
            // Greys a copy and puts it in place of the coloured picture, which is not kept.
            // Unlocking therefore has to draw the digit and load the switch's picture anew.
            platform::Bitmap grey = i->picture();
            graustufen(grey, flow::coverWhite);
            i->setPicture(std::move(grey));
        }
        return;
    }
    // Without a lock before it, a call with true skips this redrawing, so the digit's size and
    // pulse are left as they are.
    if (locked_) {
        locked_ = false;
        for (auto* l : labels) l->setColor(choiceBackground);
        anzeige();
        zeitbild();
    }
    // Locking gave all six controls the same pointer and no hint. makegrad restores the
    // difficulties' pointers, and makevarianz(-1) the variant's caption and hint without moving it
    // on.
    makegrad();
    makevarianz(-1);
    Label9->setHint(text::str(text::Id::difficultyLowHint));
    Label10->setHint(text::str(text::Id::difficultyMiddleHint));
    Label11->setHint(text::str(text::Id::difficultyHighHint));
    zahl->setHint(text::str(text::Id::levelHint));
    zahl->setCursor(rules::pointerFinger);
    zeitb->setCursor(rules::pointerFinger);
    Label15->setCursor(rules::pointerFinger);
    zeithint();
}

void OptionsPanel::refuse()
{
    parts_.sounds.sound("no", 1);
    parts_.hint.showNote(text::str(text::Id::refusedDuringLevel));
}

void OptionsPanel::prepareLevelDigit()
{
    // Must precede zahlgr, which sizes picture and control by mass; until then mass is 0. Call
    // this after createChoices has made zahl.
    mass = 32;
    zahl->picture().canvas().font.name = "Arial";
    zahlgr();
    zahl->picture().canvas().font.bold = true;
    // makeImage turned auto size on; the digit's size must now be free of its picture's, for the
    // squeezed height and the pulse.
    zahl->setAutoSize(false);
}

void OptionsPanel::zeitbMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (run_.lauf) {
        refuse();
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::zeitbMouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    // One look at run_ is enough here, because this handler does not process queued messages
    // before it changes the limit.
    if (run_.lauf) return;
    parts_.sounds.sound("blub", 1);
    platform::showReleased(Sender);
    LevelClock& clock = parts_.clock;
    clock.resetElapsed();
    // Flips the limit in the clock, which holds the only copy. The picture, the hint and the saved
    // value below are read back from it, so they must come after.
    clock.setLimit(!clock.state().zeitein);
    zeitbild();
    zeithint();
    clock.showLevelTime();
    clock.showLimitOrElapsed();
    parts_.settings.dazu("Zeit", clock.state().zeitein ? "1" : "0");
}

void OptionsPanel::zeitbild() { zeitb->loadPicture(parts_.clock.state().zeitein ? "zeita" : "zeit"); }

void OptionsPanel::zeithint()
{
    // The hint names what a click would do, not the present state: with the limit on, it is the
    // one for turning it off.
    zeitb->setHint(text::str(parts_.clock.state().zeitein ? text::Id::timeLimitOffHint : text::Id::timeLimitOnHint));
}

} // namespace window
