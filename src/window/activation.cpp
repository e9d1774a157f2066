// Whether the player is here: the application's activation and deactivation, the restore from
// the task bar, and the pause, each holding the clock under the grey cover while the game is
// not seen.
#include "platform/application.h"
#include "window/main_window.h"

namespace window {

bool TForm1::away() const { return deactivated || paused || platform::app().minimized(); }

void TForm1::FormActivate()
{
    // Keys released while another window of ours had the focus (the F1 or B that opened it)
    // never came here.
    keyboard.forgetKeys();
    messages.focusShown();
}

void TForm1::mydeactivate()
{
    keyboard.forgetKeys();
    deactivated = true;
    panel.Timer3.setInterval(0);
    noticeTimer.setInterval(0); // a message of ours counts only the time it can be seen
    state.zeitmerk = state.zeit;
    // A message window's cover stays as it is (with its tint), and so does the pause's;
    // laying a new one would take the old away first.
    if (!((messages.shown() || paused) && panel.Panel1->visible())) {
        coverPlain();
    }
    board.Kursor();
}

void TForm1::myactivate()
{
    deactivated = false;
    if (!notice.empty() && !paused) noticeTimer.setInterval(noticeShownMs);
    // Under an open message window the main window stays covered; that window gets the focus.
    if (messages.shown()) {
        if (!panel.Panel1->visible()) abdecken();
        FormActivate();
        return;
    }
    if (paused) return; // the pause goes on until a key or a click on the window
    panel.Panel1->hide();
    lifecycle.resumeClock(); // time left and a level in play (not while its level-done window is up)
}

void TForm1::myrestore()
{
    sound("blub", 0);
    // Under an open message window the level stays where it is until that window closes.
    if (!messages.shown()) lifecycle.resumeClock();
}

void TForm1::pauseGame()
{
    // Under a message window, or away, the game already stands still under its cover.
    if (paused || panel.Panel1->visible() || messages.shown()) return;
    keyboard.forgetKeys();
    paused = true;
    panel.Timer3.setInterval(0);
    noticeTimer.setInterval(0);
    state.zeitmerk = state.zeit;
    coverPlain();
    board.Kursor();
}

void TForm1::resumeFromPause()
{
    if (!paused) return;
    paused = false;
    if (deactivated) return; // the activation uncovers
    if (!notice.empty()) noticeTimer.setInterval(noticeShownMs);
    panel.Panel1->hide();
    lifecycle.resumeClock();
    board.Kursor();
}
} // namespace window
