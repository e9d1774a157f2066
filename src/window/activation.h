// Whether the player is here: the application's activation and deactivation, the restore from
// the task bar, and the pause (P, Pause). While the game is not seen the clock and our notice's
// time stand still under the grey cover; back, the cover goes and a level in play counts on.
// What it finds it keeps in the presence (Presence) that the parts counting time read.
#pragma once

#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/keyboard.h"
#include "window/level_clock.h"
#include "window/lifecycle.h"
#include "window/message_windows.h"
#include "window/presence.h"
#include "window/sound.h"

namespace window {

class Activation {
public:
    struct Parts {
        Board& board;
        LevelClock& clock;
        KeyboardPlay& keyboard;
        MessageWindows& messages;
        LevelLifecycle& lifecycle;
        HintLine& hint;
        Cover& cover;
        SoundVolume& sounds;
    };
    Activation(Presence& presence, Parts parts) : presence_(presence), parts_(parts) {}

    // The application's activation and deactivation, and later its restore, to this part.
    void hookActivation();
    void hookRestore();
    // The main window has the focus: keys from before are forgotten, a message window shown
    // takes the focus.
    void FormActivate();
    void pauseGame();       // P, Pause: the grey cover, the clock held
    void resumeFromPause(); // any key or click on the cover
    bool paused() const { return presence_.paused; }

private:
    void myactivate();
    void mydeactivate();
    void myrestore();

    Presence& presence_;
    Parts parts_;
};

} // namespace window
