// A level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the locking of the option controls, the grey cover and the stacking of the
// effect images.
#include <string>

#include "flow/choices.h"
#include "flow/clock.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "rules/timings.h"
#include "text/texts.h"
#include "window/main_window.h"
#include "window/paint.h"

namespace window {

void TForm1::startMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) {
        neulevel(true);
        platform::showReleased(*panel.start);
        return;
    }
    state.los = false;
    outcome = {};
    game.grund(true);
    makeenabled(false);
    sound("einf", 1);
    state.diff = 0;
    platform::showReleased(*panel.start);
    panel.start->loadPicture("orange");
    state.lauf = true;
    board.startSlideIn();
    panel.Timer2.setInterval(0);
}

void TForm1::neulevel(bool t)
{
    panel.Timer3.setInterval(0);
    panel.Timer2.setInterval(0);
    state.diff = 0;
    makeenabled(true);
    panel.zahl->setCursor(rules::pointerFinger);
    if (t) {
        stopSound();
        sound("blub", 1);
    }
    makepunkte();
    state.lauf = false;
    state.frei = false;
    state.los = true;
    outcome = {};
    makezeit();
    L12(state.zeit);
    game.grund(false);
    // A shot or an explosion cut short by the reset leaves nothing of itself on the idle board.
    board.clearEffects();
}

void TForm1::levelCleared(int level)
{
    messages.hide(Message::infoError);
    recordResult(level); // its word is seen under the cover too
    abdecken();          // in the tint of the level just played
    messages.prepare(Message::levelDone, level);
    sound(level == rules::maxlevel ? "app" : "lev", 1);
    if (messages.find(Message::levelDone)) {
        // From here until the window is closed the level is over, whatever its clock did.
        outcome = {};
        outcome.cleared = true;
        messages.showOverBoard(Message::levelDone);
    }
    makelevel();
    makepunkte();
    showLevelTime();
}

void TForm1::slideInEnded()
{
    state.frei = true;
    state.los = true;
    if (away()) {
        // Switched away during the slide-in: the clock starts when the player is back.
        state.zeitmerk = state.zeit;
    } else {
        panel.Timer3.setInterval(flow::clockTickMs);
    }
    // The launcher under a resting pointer arms now, not only at the next move.
    board.Kursor();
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

void TForm1::levelDoneClosed()
{
    panel.Panel1->hide();
    state.lauf = false;
    state.frei = false;
    outcome = {};
    panel.Timer3.setInterval(0);
    makeenabled(true);
    state.diff = 0;
    L13();
    panel.Timer2.setInterval(flow::pulseTickMs);
}

void TForm1::infoErrorClosed()
{
    panel.Panel1->hide();
    resumeClock();
}

void TForm1::timeUpClosing() { panel.Panel1->hide(); }

void TForm1::timeUpClosed()
{
    // Closed past its close button (by the desktop), the cover would stay over the idle board.
    panel.Panel1->hide();
    neulevel(false);
}

void TForm1::abdecken()
{
    // A cover already up is not part of the picture: tinting it again would darken it.
    panel.Panel1->hide();
    platform::Bitmap picture = windowImage();
    graustufen(picture);
    panel.grau->setPicture(std::move(picture));
    panel.Panel1->show();
}

void TForm1::coverPlain()
{
    Farbe = flow::coverWhite;
    abdecken();
}

} // namespace window
