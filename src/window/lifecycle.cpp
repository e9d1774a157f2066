// A level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the level's end, the expiry of its time limit and the closing of the message
// windows that tell them.
#include <cstdint>

#include "flow/choices.h"
#include "flow/clock.h"
#include "platform/application.h"
#include "rules/timings.h"
#include "text/texts.h"
#include "window/lifecycle.h"

namespace window {

void LevelLifecycle::createStartButton()
{
    start = std::make_unique<platform::Image>(window_);
    start->setBounds(0, 0, 105, 26); // designed size, before its picture is loaded
    start->setTransparent(true);
    start->setCursor(rules::pointerFinger);
    start->setHint(text::str(text::Id::startHint));
    start->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    start->onMouseUp = [this](platform::Control& c, platform::MouseButton b, platform::ShiftState s, int x, int y) {
        startMouseUp(c, b, s, x, y);
    };
}

void LevelLifecycle::startMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int)
{
    if (run_.lauf) {
        if (!outcome_.cleared && !outcome_.timeUp) parts_.results.levelAbandoned(); // hook: the results' tally
        neulevel(true);
        platform::showReleased(*start);
        return;
    }
    run_.los = false;
    run_.aided = false;
    outcome_ = {};
    game_.grund(true);
    parts_.options.makeenabled(false);
    parts_.results.lockButton(true);
    start->setHint(text::str(text::Id::abortHint));
    parts_.sounds.sound("einf", 1);
    parts_.clock.resetElapsed();
    platform::showReleased(*start);
    start->loadPicture("orange");
    run_.lauf = true;
    parts_.results.levelStarted(); // hook: the results' tally (and no aid used yet)
    parts_.board.startSlideIn();
    parts_.options.stopPulse();
}

void LevelLifecycle::neulevel(bool t)
{
    parts_.clock.stop();
    parts_.options.stopPulse();
    parts_.clock.resetElapsed();
    parts_.options.makeenabled(true);
    parts_.results.lockButton(false);
    start->setHint(text::str(text::Id::startHint));
    if (t) {
        parts_.sounds.stopSound();
        parts_.sounds.sound("blub", 1);
    }
    parts_.options.makepunkte();
    run_.lauf = false;
    state_.frei = false;
    run_.los = true;
    outcome_ = {};
    parts_.saved.forget();
    parts_.clock.showLevelTime();
    game_.grund(false);
    // A shot or an explosion cut short by the reset leaves nothing of itself on the idle board.
    parts_.board.clearEffects();
}

void LevelLifecycle::levelCleared(int level)
{
    parts_.messages.hide(Message::infoError);
    parts_.saved.forget();
    parts_.results.recordResult(level); // its word is seen under the cover too (an aided level: no record)
    parts_.cover.abdecken();            // in the tint of the level just played
    parts_.messages.prepare(Message::levelDone, level);
    parts_.sounds.sound(level == rules::maxlevel ? "app" : "lev", 1);
    if (parts_.messages.find(Message::levelDone)) {
        // From here until the window is closed the level is over, whatever its clock did.
        outcome_ = {};
        outcome_.cleared = true;
        parts_.messages.showOverBoard(Message::levelDone);
    }
    parts_.options.makelevel();
    parts_.options.makepunkte();
    parts_.clock.showLevelTime();
}

void LevelLifecycle::slideInEnded()
{
    state_.frei = true;
    run_.los = true;
    parts_.clock.startLevel(parts_.presence.away());
    // The launcher under a resting pointer arms now, not only at the next move.
    parts_.board.Kursor();
}

void LevelLifecycle::levelDoneClosed()
{
    parts_.cover.hide();
    run_.lauf = false;
    state_.frei = false;
    outcome_ = {};
    parts_.clock.stop();
    parts_.options.makeenabled(true);
    parts_.results.lockButton(false);
    start->setHint(text::str(text::Id::startHint));
    parts_.clock.resetElapsed();
    parts_.clock.L13();
    parts_.options.startPulse();
}

void LevelLifecycle::infoErrorClosed()
{
    parts_.cover.hide();
    resumeClock();
}

void LevelLifecycle::timeUpClosing() { parts_.cover.hide(); }

void LevelLifecycle::timeUpClosed()
{
    // Closed past its close button (by the desktop), the cover would stay over the idle board.
    parts_.cover.hide();
    neulevel(false);
}

void LevelLifecycle::timeExpired()
{
    parts_.messages.hide(Message::infoError);
    parts_.board.hideFlyingBall();
    parts_.board.hideSparks();
    parts_.board.bomb->hide();
    // Inside an explosion the announcement waits for the end of the shot (shotFinished): the
    // explosion may still clear the level.
    if (outcome_.expiryPending) return;
    announceTimeUp();
}

void LevelLifecycle::announceTimeUp()
{
    const std::uint32_t setups = state_.setups;
    parts_.sounds.sound("zeit", 1);
    platform::app().waitUntilTick(platform::app().tickCount() + flow::expiryPauseMs);
    // An abort during the wait has already left the level: no window over the idle board.
    if (state_.setups != setups || !outcome_.timeUp) return;
    parts_.cover.coverPlain();
    parts_.messages.showOverBoard(Message::timeUp);
}

void LevelLifecycle::resumeClock()
{
    // Away the level stands still; the activation resumes it.
    if (parts_.presence.away()) return;
    if (flow::clockMayResume(parts_.clock.state(), run_, outcome_)) parts_.clock.start();
}

void LevelLifecycle::shotFinished()
{
    if (flow::afterShot(run_, state_, outcome_)) announceTimeUp();
}

std::optional<flow::SavedLevel> LevelLifecycle::levelToKeep() const
{
    const flow::ClockState& c = parts_.clock.state();
    if (!flow::inPlay(run_, outcome_) || outcome_.expiryPending || (c.zeitein && c.zeit < 1)) return std::nullopt;
    flow::SavedLevel l;
    l.varianz = parts_.options.variant();
    l.grad = state_.grad;
    l.level = state_.level;
    l.position = game_.position();
    l.zeitein = c.zeitein;
    l.zeit = c.zeit;
    l.diff = c.diff;
    l.aided = run_.aided;
    return l;
}

void LevelLifecycle::resumeLevel(const flow::SavedLevel& l)
{
    state_.grad = std::uint8_t(l.grad);
    state_.level = std::uint8_t(l.level);
    parts_.options.setVariant(l.varianz);
    parts_.options.makevarianz(-1);
    parts_.clock.setLimit(l.zeitein);
    outcome_ = {};
    game_.grund(false);
    parts_.board.hideSlideInBars();
    game_.showPosition(l.position);
    parts_.options.makegrad();
    parts_.options.makeenabled(false);
    parts_.results.lockButton(true);
    start->setHint(text::str(text::Id::abortHint));
    start->loadPicture("orange");
    run_.lauf = true;
    run_.los = true;
    run_.aided = l.aided;
    parts_.clock.restoreTime(l.zeitein, l.zeit, l.diff);
    parts_.clock.hold();
    state_.frei = true;
}

void LevelLifecycle::undoShot()
{
    // Under a cover (a message window, the player away) the board is not in play.
    if (!flow::inPlay(run_, outcome_) || !run_.los || parts_.cover.visible() || !game_.undo()) {
        parts_.sounds.sound("no", 1);
        return;
    }
    parts_.sounds.sound("blub", 1);
    if (run_.aided) return;
    run_.aided = true;
    parts_.hint.showNote(text::str(text::Id::shotUndone));
}

void LevelLifecycle::showIdleControls()
{
    parts_.options.stopPulse();
    parts_.options.anzeige();
    start->setAutoSize(true);
    start->loadPicture("START");
    parts_.options.zeitbild();
}

} // namespace window
