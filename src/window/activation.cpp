// Whether the player is here: the application's activation and deactivation, the restore from
// the task bar, and the pause, each holding the clock under the grey cover while the game is
// not seen.
#include "window/activation.h"

#include "platform/application.h"

namespace window {

void Activation::hookActivation()
{
    auto& a = platform::app();
    a.onDeactivate = [this] { mydeactivate(); };
    a.onActivate = [this] { myactivate(); };
}

void Activation::hookRestore()
{
    platform::app().onRestore = [this] { myrestore(); };
}

void Activation::FormActivate()
{
    // Keys released while another window of ours had the focus (the F1 or B that opened it)
    // never came here.
    parts_.keyboard.forgetKeys();
    parts_.messages.focusShown();
}

void Activation::mydeactivate()
{
    parts_.keyboard.forgetKeys();
    presence_.deactivated = true;
    parts_.clock.hold();
    parts_.hint.holdNotice(); // a message of ours counts only the time it can be seen
    // A message window's cover stays as it is (with its tint), and so does the pause's;
    // laying a new one would take the old away first.
    if (!((parts_.messages.shown() || presence_.paused) && parts_.cover.visible())) {
        parts_.cover.coverPlain();
    }
    parts_.board.Kursor();
}

void Activation::myactivate()
{
    presence_.deactivated = false;
    if (!presence_.paused) parts_.hint.resumeNotice();
    // Under an open message window the main window stays covered; that window gets the focus.
    if (parts_.messages.shown()) {
        if (!parts_.cover.visible()) parts_.cover.abdecken();
        FormActivate();
        return;
    }
    if (presence_.paused) return; // the pause goes on until a key or a click on the window
    parts_.cover.hide();
    parts_.lifecycle.resumeClock(); // time left and a level in play (not while its level-done window is up)
}

void Activation::myrestore()
{
    parts_.sounds.sound("blub", 0);
    // Under an open message window the level stays where it is until that window closes.
    if (!parts_.messages.shown()) parts_.lifecycle.resumeClock();
}

void Activation::pauseGame()
{
    // Under a message window, or away, the game already stands still under its cover.
    if (presence_.paused || parts_.cover.visible() || parts_.messages.shown()) return;
    parts_.keyboard.forgetKeys();
    presence_.paused = true;
    parts_.clock.hold();
    parts_.hint.holdNotice();
    parts_.cover.coverPause(parts_.board.hig->boundsRect());
    parts_.board.Kursor();
}

void Activation::resumeFromPause()
{
    if (!presence_.paused) return;
    presence_.paused = false;
    if (presence_.deactivated) return; // the activation uncovers
    parts_.hint.resumeNotice();
    parts_.cover.hide();
    parts_.lifecycle.resumeClock();
    parts_.board.Kursor();
}
} // namespace window
