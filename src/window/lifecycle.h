// The level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the level's end, the expiry of its time limit, and what closing the message windows
// that tell them means. It owns the level's outcome (cleared, time up, an expiry still to be
// announced). It works the options and the clock through their part (OptionsPanel); the sound,
// the best results and whether the player is away are the window's (LifecycleEvents); the
// grey cover is its own part (Cover).
#pragma once

#include <string_view>

#include "flow/clock.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "rules/game.h"
#include "rules/game_state.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/right_panel.h"

namespace window {

class LifecycleEvents {
public:
    virtual ~LifecycleEvents() = default;
    virtual void sound(std::string_view was, int wie) = 0;
    virtual void stopSound() = 0;
    // The application has lost the focus to another program (or is minimised).
    virtual bool away() const = 0;
    virtual void recordResult(int level) = 0; // the level just cleared, in the best results
};

class LevelLifecycle {
public:
    LevelLifecycle(rules::GameState& state, rules::Game& game, Board& board, RightPanel& panel, Cover& cover,
                   MessageWindows& messages, OptionsPanel& options, LifecycleEvents& events)
        : state_(state), game_(game), board_(board), panel_(panel), cover_(cover), messages_(messages),
          options_(options), events_(events)
    {}

    // The start button's release to its handler (once the button is made).
    void wire();
    // Back to the idle board of the level chosen; t: aborted by the player (with its sound).
    void neulevel(bool t);
    // The level's end, from the explosion that cleared it.
    void levelCleared(int level);
    // The slide-in of a level start has ended: the launchers are free, the clock starts.
    void slideInEnded();

    // ---- The clock's second, counted against the level's outcome ----
    flow::Tick countSecond() { return flow::clockTick(state_, outcome_); }
    // The limit has run out (the clock has stopped): the effects go, the expiry is announced
    // unless an explosion is still running.
    void timeExpired();
    // The shot is over: an expiry held back by its explosion is announced now.
    void announceExpiryAfterShot();
    // Resume after a pause: only with time left and a level in play.
    void resumeClock();

    // ---- What closing a message window means for the level ----
    // The level-done window closed: the board is idle, the next level offered, the digit pulses.
    void levelDoneClosed();
    // The info-error window closed: the cover goes and a level in play counts on.
    void infoErrorClosed();
    // The time-up window's close button, just before the window goes: the cover goes first.
    void timeUpClosing();
    // The time-up window closed (by its button or the desktop): the level is reset.
    void timeUpClosed();

    const flow::LevelOutcome& outcome() const { return outcome_; }

private:
    // The start button's release: a level starts, or the running one is aborted.
    void startMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void announceTimeUp(); // the expiry: sound "zeit", 200 ms, grey cover, time-up window

    rules::GameState& state_;
    rules::Game& game_;
    Board& board_;
    RightPanel& panel_;
    Cover& cover_;
    MessageWindows& messages_;
    OptionsPanel& options_;
    LifecycleEvents& events_;
    flow::LevelOutcome outcome_; // cleared, time up, or an expiry still to be announced
};

} // namespace window
