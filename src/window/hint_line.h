// The hint line of the panel right of the board (Label3): the hint of the control under the
// pointer, or a message of ours in its place, in lines of a smaller font, until it has been seen
// a while (the time counts only while the window is seen). It is centred in the right panel and
// asks the presence whether the player is away.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "window/owned.h"
#include "window/presence.h"
#include "window/right_panel.h"

namespace window {

// The hint as the hint line shows it: with the key that works its control, where one does
// ("Level starten (F2)").
std::string hintWithKey(const std::string& hint);

// How long a message of ours stays in the hint line's place, counted while the window is active.
inline constexpr unsigned noticeShownMs = 10000;

class HintLine {
public:
    HintLine(platform::Form& window, const RightPanel& panel, const Presence& presence)
        : window_(window), panel_(panel), presence_(presence)
    {}

    // The application's hints to the hint line, emptied, at top.
    void wire(int top);

    // A word of our own in the hint line's place (in lines of `height` px; 0: the notes' own 13).
    // One `overCovers` stands on a ground of its own above every cover, in full colour: a word
    // told just as a message window comes up.
    void showNote(const std::string& text, int height = 0, bool overCovers = false);
    // The message's time stands still (the window is not seen), or goes on.
    void holdNotice() { noticeTimer.setInterval(0); }
    void resumeNotice();
    // The message's lines joined by spaces (empty when none is shown).
    std::string noticeText() const;

    // ---- The controls, under their given names ----
    Owned<platform::Label> Label3;              // hint line
    Owned<platform::Panel> noticeGround;        // the ground of a message over the covers
    std::vector<Owned<platform::Label>> notice; // a message of ours, line by line (on noticeGround, if any)

private:
    void DisplayHint();
    void endNotice();

    platform::Form& window_;
    const RightPanel& panel_;
    const Presence& presence_;
    platform::Timer noticeTimer; // runs only while the window is active: the time it is seen
};

} // namespace window
