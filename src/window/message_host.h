// What the message windows (messages/) need of the game they serve, and nothing more: of the
// main window the list they join, their place over the board and the frame in the window's band
// width; the sounds of their close button; and what closing each one means, said straight to
// the level's life and to the best results.
#pragma once

#include "flow/results.h"
#include "platform/color.h"
#include "platform/form.h"
#include "rules/level_events.h"
#include "window/message_windows.h"

namespace window {

// What closing a window of the level means (the level's life implements it).
class LevelMessagesClosed {
public:
    virtual ~LevelMessagesClosed() = default;
    virtual void levelDoneClosed() = 0; // the level-done window: the idle board, the next level offered
    virtual void infoErrorClosed() = 0; // the info-error window: a paused level clock goes on
    virtual void timeUpClosing() = 0;   // the time-up window's close button, just before it closes
    virtual void timeUpClosed() = 0;    // the time-up window: the same level offered again
};

// The best results the results window shows, and its closing (the best results implement it).
class ResultsShown {
public:
    virtual ~ResultsShown() = default;
    virtual const flow::Results& results() const = 0;
    virtual flow::ResultKey chosen() const = 0; // what the choices would play now
    virtual void resultsClosed() = 0;
};

// What the help window asks for: its closing, and the info document instead (the main window
// implements it, as it keeps the info document).
class HelpShown {
public:
    virtual ~HelpShown() = default;
    virtual void helpClosed() = 0;       // the cover goes, a held level clock goes on
    virtual void openInfoDocument() = 0; // as the info button does
};

class MessageHost {
public:
    virtual ~MessageHost() = default;

    // The main window's list of message windows: each adds itself when made, leaves as it goes.
    virtual MessageWindows& messageWindows() = 0;
    // Places a message window centred over the board, on the screen.
    virtual void placeOverBoard(platform::Form& w) const = 0;
    // The frame of a message window, in its colours, with the main window's band width.
    virtual void paintFrame(platform::Form& w, platform::Color light, platform::Color shadow) = 0;
    // The band width of the frames, the margin unit of every game window's layout.
    virtual int frameBand() const = 0;

    // ---- The parts the windows speak to ----
    virtual rules::Sounds& sounds() = 0;
    virtual LevelMessagesClosed& levelMessages() = 0;
    virtual ResultsShown& bestResults() = 0;
    virtual HelpShown& help() = 0;
};

} // namespace window
