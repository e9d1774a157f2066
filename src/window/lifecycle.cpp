// A level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the level's end, the expiry of its time limit and the closing of the message
// windows that tell them.
#include <cstdint>

#include "flow/choices.h"
#include "flow/clock.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "rules/timings.h"
#include "text/texts.h"
#include "window/lifecycle.h"

namespace window {

void LevelLifecycle::wire()
{
    panel_.start->onMouseUp = [this](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x,
                                     int y) { startMouseUp(c, b, s, x, y); };
}

void LevelLifecycle::startMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) {
        neulevel(true);
        platform::showReleased(*panel_.start);
        return;
    }
    state_.los = false;
    outcome_ = {};
    game_.grund(true);
    options_.makeenabled(false);
    events_.sound("einf", 1);
    state_.diff = 0;
    platform::showReleased(*panel_.start);
    panel_.start->loadPicture("orange");
    state_.lauf = true;
    board_.startSlideIn();
    panel_.Timer2.setInterval(0);
}

void LevelLifecycle::neulevel(bool t)
{
    panel_.Timer3.setInterval(0);
    panel_.Timer2.setInterval(0);
    state_.diff = 0;
    options_.makeenabled(true);
    panel_.zahl->setCursor(rules::pointerFinger);
    if (t) {
        events_.stopSound();
        events_.sound("blub", 1);
    }
    options_.makepunkte();
    state_.lauf = false;
    state_.frei = false;
    state_.los = true;
    outcome_ = {};
    options_.showLevelTime();
    game_.grund(false);
    // A shot or an explosion cut short by the reset leaves nothing of itself on the idle board.
    board_.clearEffects();
}

void LevelLifecycle::levelCleared(int level)
{
    messages_.hide(Message::infoError);
    events_.recordResult(level); // its word is seen under the cover too
    cover_.abdecken();           // in the tint of the level just played
    messages_.prepare(Message::levelDone, level);
    events_.sound(level == rules::maxlevel ? "app" : "lev", 1);
    if (messages_.find(Message::levelDone)) {
        // From here until the window is closed the level is over, whatever its clock did.
        outcome_ = {};
        outcome_.cleared = true;
        messages_.showOverBoard(Message::levelDone);
    }
    options_.makelevel();
    options_.makepunkte();
    options_.showLevelTime();
}

void LevelLifecycle::slideInEnded()
{
    state_.frei = true;
    state_.los = true;
    if (events_.away()) {
        // Switched away during the slide-in: the clock starts when the player is back.
        state_.zeitmerk = state_.zeit;
    } else {
        panel_.Timer3.setInterval(flow::clockTickMs);
    }
    // The launcher under a resting pointer arms now, not only at the next move.
    board_.Kursor();
}

void LevelLifecycle::levelDoneClosed()
{
    cover_.hide();
    state_.lauf = false;
    state_.frei = false;
    outcome_ = {};
    panel_.Timer3.setInterval(0);
    options_.makeenabled(true);
    state_.diff = 0;
    options_.L13();
    panel_.Timer2.setInterval(flow::pulseTickMs);
}

void LevelLifecycle::infoErrorClosed()
{
    cover_.hide();
    resumeClock();
}

void LevelLifecycle::timeUpClosing() { cover_.hide(); }

void LevelLifecycle::timeUpClosed()
{
    // Closed past its close button (by the desktop), the cover would stay over the idle board.
    cover_.hide();
    neulevel(false);
}

void LevelLifecycle::timeExpired()
{
    messages_.hide(Message::infoError);
    board_.hideFlyingBall();
    board_.hideSparks();
    board_.bomb->hide();
    // Inside an explosion the announcement waits for the end of the shot (shotFinished): the
    // explosion may still clear the level.
    if (outcome_.expiryPending) return;
    announceTimeUp();
}

void LevelLifecycle::announceTimeUp()
{
    const std::uint32_t setups = state_.setups;
    events_.sound("zeit", 1);
    platform::app().waitUntilTick(platform::app().tickCount() + flow::expiryPauseMs);
    // An abort during the wait has already left the level: no window over the idle board.
    if (state_.setups != setups || !outcome_.timeUp) return;
    cover_.coverPlain();
    messages_.showOverBoard(Message::timeUp);
}

void LevelLifecycle::resumeClock()
{
    // Away the level stands still; the activation resumes it.
    if (events_.away()) return;
    if (flow::clockMayResume(state_, outcome_)) panel_.Timer3.setInterval(flow::clockTickMs);
}

void LevelLifecycle::announceExpiryAfterShot()
{
    if (flow::afterShot(state_, outcome_)) announceTimeUp();
}

} // namespace window
