// Whether the player is here: the application's activation and deactivation, the restore from
// the task bar, and the pause (P, Pause). While the game is not seen the clock and our notice's
// time stand still under the grey cover; back, the cover goes and a level in play counts on.
// The sound is the window's (ActivationEvents).
#pragma once

#include <string_view>

#include "rules/game_state.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/keyboard.h"
#include "window/lifecycle.h"
#include "window/message_windows.h"
#include "window/right_panel.h"

namespace window {

class ActivationEvents {
public:
    virtual ~ActivationEvents() = default;
    virtual void sound(std::string_view was, int wie) = 0;
};

class Activation {
public:
    struct Parts {
        Board& board;
        RightPanel& panel;
        KeyboardPlay& keyboard;
        MessageWindows& messages;
        LevelLifecycle& lifecycle;
        HintLine& hint;
        Cover& cover;
    };
    Activation(rules::GameState& state, Parts parts, ActivationEvents& events)
        : state_(state), parts_(parts), events_(events)
    {}

    // The application's activation and deactivation, and later its restore, to this part.
    void hookActivation();
    void hookRestore();
    // The main window has the focus: keys from before are forgotten, a message window shown
    // takes the focus.
    void FormActivate();
    // The application has lost the focus to another program, is minimised, or is paused: no
    // level time passes.
    bool away() const;

    void pauseGame();       // P, Pause: the grey cover, the clock held
    void resumeFromPause(); // any key or click on the cover
    bool paused() const { return paused_; }

private:
    void myactivate();
    void mydeactivate();
    void myrestore();

    rules::GameState& state_;
    Parts parts_;
    ActivationEvents& events_;
    bool deactivated = false; // between mydeactivate and myactivate
    bool paused_ = false;
};

} // namespace window
