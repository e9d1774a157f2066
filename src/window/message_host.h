// What the message windows (messages/) need of the main window they serve, and nothing more:
// the list they join, their place over the board, the frame in the window's band width, the
// sound of their close button, and what closing each one means (for the level's life, for the
// best results).
#pragma once

#include <string_view>

#include "flow/results.h"
#include "platform/color.h"
#include "platform/form.h"
#include "window/message_windows.h"

namespace window {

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
    // The sound resource was by name, wie 0 synchronous, 1 asynchronous (nothing while sound is off).
    virtual void sound(std::string_view was, int wie) = 0;

    // ---- What closing a window means ----
    virtual void levelDoneClosed() = 0; // the level-done window: the idle board, the next level offered
    virtual void infoErrorClosed() = 0; // the info-error window: a paused level clock goes on
    virtual void timeUpClosing() = 0;   // the time-up window's close button, just before it closes
    virtual void timeUpClosed() = 0;    // the time-up window: the same level offered again
    // The best results the results window shows, and its closing.
    virtual const flow::Results& resultsShown() const = 0;
    virtual void resultsClosed() = 0;
};

} // namespace window
