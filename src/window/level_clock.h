// The level clock: Timer3 with its one-second tick, the countdown of the time limit (Label12)
// and the elapsed clock without one (Label13), and the clock's state (the limit's switch, the
// seconds left or played, the seconds kept while it stands still). Every other part starts,
// holds, resumes and stops it through here. Whether a second counts and what an expiry means
// are the level's (ClockEvents).
#pragma once

#include <cstdint>

#include "flow/clock.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "rules/game_state.h"
#include "rules/level_events.h"
#include "window/owned.h"
#include "window/right_panel.h"

namespace window {

// What the clock asks of the level it counts for.
class ClockEvents {
public:
    virtual ~ClockEvents() = default;
    // One second, counted on the clock's state against the level's outcome.
    virtual flow::Tick countSecond(flow::ClockState& clock) = 0;
    // The limit has run out (the clock has stopped).
    virtual void timeExpired() = 0;
};

class LevelClock : public rules::LevelClockControl {
public:
    LevelClock(platform::Form& window, const rules::GameState& state, const RightPanel& panel, ClockEvents& events)
        : window_(window), state_(state), panel_(panel), events_(events)
    {}

    // ---- Made in the window's paint order ----
    void createClocks(); // Label12, Label13 (hidden), the tick on Timer3
    // The countdown with a time limit, the elapsed time without one, both at top.
    void showClock(int top);

    // ---- Running ----
    void start() { Timer3.setInterval(flow::clockTickMs); } // also the resume after a pause
    void stop() { Timer3.setInterval(0); }
    void stopClock() override { stop(); } // the level's points ran out
    // Stands still, keeping the seconds left for the resume.
    void hold();
    // The level's clock starts at the end of its slide-in; while the player is away it is only
    // kept for the resume.
    void startLevel(bool away);
    // No seconds kept any more (a title button was released).
    void forgetHeld() { time_.zeitmerk = -1; }
    void resetElapsed() { time_.diff = 0; }

    // ---- The time limit ----
    void makezeit();               // the time limit of the choice
    void L12(std::int32_t sk);     // the countdown at sk seconds (the elapsed clock without a limit)
    void L13();                    // the elapsed clock
    void showLevelTime() override; // the time limit of the choice, shown
    // The setting read (without showing it yet).
    void setLimit(bool zeitein) { time_.zeitein = zeitein; }
    // The countdown seen with a limit, the elapsed clock without one.
    void showLimitOrElapsed();
    // A kept level's clock, shown: zeit seconds left with a limit (without one, the limit of
    // the choice), diff seconds played without one.
    void restoreTime(bool zeitein, std::int32_t zeit, std::uint32_t diff);

    const flow::ClockState& state() const { return time_; }

    // ---- Positions a test or a benchmark starts from ----
    void setSecondsLeft(int seconds) { time_.zeit = seconds; }
    void setPausedSeconds(int seconds) { time_.zeitmerk = seconds; }

    // ---- The controls and the timer, under their given names ----
    Owned<platform::Label> Label12; // countdown
    Owned<platform::Label> Label13; // elapsed time
    platform::Timer Timer3;         // clock

private:
    void Timer3Timer();

    platform::Form& window_;
    const rules::GameState& state_;
    const RightPanel& panel_;
    ClockEvents& events_;
    flow::ClockState time_;
};

} // namespace window
