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

bool Activation::away() const { return deactivated || paused_ || platform::app().minimized(); }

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
    deactivated = true;
    parts_.panel.Timer3.setInterval(0);
    parts_.hint.holdNotice(); // a message of ours counts only the time it can be seen
    state_.zeitmerk = state_.zeit;
    // A message window's cover stays as it is (with its tint), and so does the pause's;
    // laying a new one would take the old away first.
    if (!((parts_.messages.shown() || paused_) && parts_.cover.visible())) {
        parts_.cover.coverPlain();
    }
    parts_.board.Kursor();
}

void Activation::myactivate()
{
    deactivated = false;
    if (!paused_) parts_.hint.resumeNotice();
    // Under an open message window the main window stays covered; that window gets the focus.
    if (parts_.messages.shown()) {
        if (!parts_.cover.visible()) parts_.cover.abdecken();
        FormActivate();
        return;
    }
    if (paused_) return; // the pause goes on until a key or a click on the window
    parts_.cover.hide();
    parts_.lifecycle.resumeClock(); // time left and a level in play (not while its level-done window is up)
}

void Activation::myrestore()
{
    events_.sound("blub", 0);
    // Under an open message window the level stays where it is until that window closes.
    if (!parts_.messages.shown()) parts_.lifecycle.resumeClock();
}

void Activation::pauseGame()
{
    // Under a message window, or away, the game already stands still under its cover.
    if (paused_ || parts_.cover.visible() || parts_.messages.shown()) return;
    parts_.keyboard.forgetKeys();
    paused_ = true;
    parts_.panel.Timer3.setInterval(0);
    parts_.hint.holdNotice();
    state_.zeitmerk = state_.zeit;
    parts_.cover.coverPlain();
    parts_.board.Kursor();
}

void Activation::resumeFromPause()
{
    if (!paused_) return;
    paused_ = false;
    if (deactivated) return; // the activation uncovers
    parts_.hint.resumeNotice();
    parts_.cover.hide();
    parts_.lifecycle.resumeClock();
    parts_.board.Kursor();
}
} // namespace window
