// The level clock: its two texts, its state, the one-second tick and the rule for resuming it,
// with the level's run beside the rules' state, so the window only shows what these decide.
#pragma once

#include <cstdint>
#include <string>

#include "rules/game_state.h"

namespace flow {

constexpr int clockTickMs = 1000;  // ms per clock tick
constexpr int expiryPauseMs = 200; // ms between the expiry sound and the cover

// Countdown "mm:ss" (minutes not limited to two digits; 150 gives "02:30").
std::string countdownText(std::int32_t seconds);
// Elapsed "hh:mm:ss" (hours not limited; 3725 gives "01:02:05").
std::string elapsedText(std::uint32_t seconds);

// The clock's own state: the time limit's switch, the seconds left of it or played without
// it, and the seconds kept while the clock stands still.
struct ClockState {
    bool zeitein = false;       // the time limit is switched on
    std::int32_t zeit = 0;      // seconds left of the time limit
    std::int32_t zeitmerk = -1; // seconds left when the clock was paused; -1 not paused
    std::uint32_t diff = 0;     // seconds played when no time limit is used
};

// Whether a level runs, as the start button and the slide-in leave it (the rules read neither).
struct LevelRun {
    bool lauf = false; // a level has been started and not yet ended
    bool los = true;   // no slide-in of the feed rows is running
    // An aid (a hint, an undo) was used in the level running: it sets no record. Cleared at
    // each start.
    bool aided = false;
};

// Where a started level stands beyond the shared flags: its window after the end is up, or
// its time ran out during an explosion and is still to be announced.
struct LevelOutcome {
    bool cleared = false;       // cleared; the level-done window is up
    bool timeUp = false;        // the time-up has been announced
    bool expiryPending = false; // the limit expired during an explosion, not yet announced
};

// A level is in play from the start click until it is cleared, its time is up or it is reset.
bool inPlay(const LevelRun& r, const LevelOutcome& a);
// The clock may be started again after a pause.
bool clockMayResume(const ClockState& c, const LevelRun& r, const LevelOutcome& a);

enum class Tick {
    idle,     // no level in play: nothing counted (the caller stops the clock)
    counted,  // one second counted
    expired,  // the limit has just expired: announce it now
    deferred, // it expired during an explosion: announce it when the shot is over
};
// One second: counts up diff or down zeit; on expiry frei := false and, inside an
// explosion, marks the announcement as pending.
Tick clockTick(ClockState& c, const LevelRun& r, rules::GameState& s, LevelOutcome& a);

// Called when a shot is over and frei was set again: true when a pending expiry is to be
// announced now. Once the time is up, launchers stay off (frei := false).
bool afterShot(const LevelRun& r, rules::GameState& s, LevelOutcome& a);

} // namespace flow
