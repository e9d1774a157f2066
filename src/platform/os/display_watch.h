// The waits on the desktop's server once the program runs. The start has a deadline of its own
// (StartDeadline); afterwards the server can still fall silent at any moment (stopped, or hung),
// and a call that waits for its answer (a present that syncs, a round trip, a full connection
// that must be written) would wait for ever. The backends mark on the program's thread where it
// may wait for the server (DisplayWait) and where it waits for events (EventWait: no hang, the
// player may leave the game alone for hours); one thread watches the marks.
#pragma once

#include <chrono>
#include <string>

namespace platform {

// From now on a wait for the server that lasts longer than `limit` says `message` on stderr in
// one line and ends the program with code 1. Called again, it only changes the message.
void watchDisplayWaits(std::chrono::milliseconds limit, std::string message);

// On the program's thread, for as long as it lives: it may wait for the server. Nested marks
// count from the outermost.
class DisplayWait {
public:
    DisplayWait();
    ~DisplayWait();
    DisplayWait(const DisplayWait&) = delete;
    DisplayWait& operator=(const DisplayWait&) = delete;
};

// On the program's thread, inside a DisplayWait or not: it waits for events (or a wake-up of
// its own), which may take as long as the player likes. Afterwards a surrounding DisplayWait
// counts anew.
class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

private:
    int outer_;
};

// A stop signal has asked the program to end (called on the signal's own thread). The program
// ends as it does when asked; but a wait of either kind that is still running a moment later
// (the server stopped: the wake-up or the answer never comes) ends it at once, by the signal.
void displayStopAsked(int signal);

} // namespace platform
