// A level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the level's end, the expiry of its time limit and the closing of the message
// windows that tell them.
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

void TForm1::announceTimeUp()
{
    const std::uint32_t setups = state.setups;
    sound("zeit", 1);
    platform::app().waitUntilTick(platform::app().tickCount() + flow::expiryPauseMs);
    // An abort during the wait has already left the level: no window over the idle board.
    if (state.setups != setups || !outcome.timeUp) return;
    coverPlain();
    messages.showOverBoard(Message::timeUp);
}

void TForm1::resumeClock()
{
    // Away the level stands still; the activation resumes it.
    if (away()) return;
    if (flow::clockMayResume(state, outcome)) panel.Timer3.setInterval(flow::clockTickMs);
}

void TForm1::announceExpiryAfterShot()
{
    if (flow::afterShot(state, outcome)) announceTimeUp();
}

} // namespace window
