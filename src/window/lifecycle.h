// The level's life on the main window: the start and abort button, the slide-in of the two new
// feed rows, the level's end, the expiry of its time limit, and what closing the message windows
// that tell them means. It owns the level's outcome (cleared, time up, an expiry still to be
// announced) and sets the level's run (lauf, los); the clock counts its seconds against them
// (ClockEvents). It works the choices (OptionsPanel), the clock (LevelClock), the sounds, the
// best results and the grey cover through their parts, and asks the presence whether the player
// is away.
#pragma once

#include <optional>
#include <string_view>

#include "flow/clock.h"
#include "flow/saved_level.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "rules/game.h"
#include "rules/game_state.h"
#include "rules/level_events.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/level_clock.h"
#include "window/message_host.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/owned.h"
#include "window/presence.h"
#include "window/results.h"
#include "window/saved_level.h"
#include "window/sound.h"

namespace window {

class LevelLifecycle : public ClockEvents, public rules::LevelLife, public BoardEvents, public LevelMessagesClosed {
public:
    struct Parts {
        Board& board;
        Cover& cover;
        MessageWindows& messages;
        OptionsPanel& options;
        LevelClock& clock;
        SoundVolume& sounds;
        BestResults& results;
        const Presence& presence;
        SavedLevelFile& saved;
        HintLine& hint;
    };
    LevelLifecycle(platform::Form& window, rules::GameState& state, flow::LevelRun& run, rules::Game& game, Parts parts)
        : window_(window), state_(state), run_(run), game_(game), parts_(parts)
    {}

    // ---- Made in the window's paint order ----
    void createStartButton(); // with its press effect and its release
    // Back to the idle board of the level chosen; t: aborted by the player (with its sound).
    void neulevel(bool t);
    // ---- What the rules tell of the level (rules::LevelLife) ----
    // A board set-up: the controls at rest (the digit, the start button, the time-limit switch).
    void showIdleControls() override;
    // The level's end, from the explosion that cleared it.
    void levelCleared(int level) override;
    // The shot is over: an expiry held back by its explosion is announced now.
    void shotFinished() override;
    // The slide-in of a level start has ended: the launchers are free, the clock starts (the
    // board tells it, BoardEvents).
    void slideInEnded() override;

    // ---- The clock's second, counted against the level's outcome ----
    flow::Tick countSecond(flow::ClockState& clock) override { return flow::clockTick(clock, run_, state_, outcome_); }
    // The limit has run out (the clock has stopped): the effects go, the expiry is announced
    // unless an explosion is still running.
    void timeExpired() override;
    // Resume after a pause: only with time left and a level in play.
    void resumeClock();

    // ---- What closing a message window means for the level ----
    // The level-done window closed: the board is idle, the next level offered, the digit pulses.
    void levelDoneClosed() override;
    // The info-error window closed: the cover goes and a level in play counts on.
    void infoErrorClosed() override;
    // The time-up window's close button, just before the window goes: the cover goes first.
    void timeUpClosing() override;
    // The time-up window closed (by its button or the desktop): the level is reset.
    void timeUpClosed() override;

    // ---- A level kept over the program's end ----
    // The level in play as it stands, to be kept when the program ends now; none when no level
    // is in play (also one that is over but for its window).
    std::optional<flow::SavedLevel> levelToKeep() const;
    // The kept level shown as it was and in play again, its clock held (the caller pauses it).
    void resumeLevel(const flow::SavedLevel& l);

    // ---- Ctrl+Z: the last shot taken back, at rest only; the level then sets no record ----
    void undoShot();

    const flow::LevelOutcome& outcome() const { return outcome_; }

    // ---- The control, under its given name ----
    Owned<platform::Image> start; // level start / abort

private:
    // The start button's release: a level starts, or the running one is aborted.
    void startMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void announceTimeUp(); // the expiry: sound "zeit", 200 ms, grey cover, time-up window

    platform::Form& window_;
    rules::GameState& state_;
    flow::LevelRun& run_;
    rules::Game& game_;
    Parts parts_;
    flow::LevelOutcome outcome_; // cleared, time up, or an expiry still to be announced
};

} // namespace window
