// The pause and zoom keys.
#include "window/shortcuts.h"

#include <string>

#include "flow/zoom.h"
#include "platform/application.h"

namespace window {

namespace {

bool isZoomIn(int key) { return key == platform::keyOemPlus || key == platform::keyAdd; }
bool isZoomOut(int key) { return key == platform::keyOemMinus || key == platform::keySubtract; }
bool isPauseKey(int key) { return key == 'P' || key == platform::keyPause; }

} // namespace

bool Shortcuts::shortcutKeyDown(int key, platform::ShiftState shift)
{
    if (activation_.paused()) {
        // Any key goes on, and does nothing else (its release neither).
        activation_.resumeFromPause();
        // Kept for shortcutKeyUp, which swallows this key's release. Resuming with P does not
        // pause again, as the call returns before the pause test.
        resumeKey = key;
        return true;
    }
    if (shift & platform::ssCtrl) {
        // Windows reports AltGr as Ctrl+Alt, so such keys are passed on.
        if (shift & platform::ssAlt) return false;
        if (isZoomIn(key))
            zoomStep(+1);
        else if (isZoomOut(key))
            zoomStep(-1);
        else if (key == '0' || key == platform::keyNumpad0)
            zoomStep(0);
        else if (key == 'Z')
            lifecycle_.undoShot();
        else
            return false;
        return true;
    }
    // Keys with Ctrl have returned above, so Ctrl+P does not pause.
    if (isPauseKey(key) && !(shift & platform::ssAlt)) {
        activation_.pauseGame();
        return true;
    }
    return false;
}

bool Shortcuts::shortcutKeyUp(int key)
{
    // 0 means no release is awaited; another key's release passes through and leaves the mark set.
    if (resumeKey && key == resumeKey) {
        resumeKey = 0;
        return true;
    }
    return false;
}

void Shortcuts::zoomStep(int direction)
{
    auto& a = platform::app();
    const platform::Size work = a.workAreaPixels();
    const flow::Extent window{window_.width(), window_.height()}, area{work.width, work.height};
    const int fitted = flow::fitPercent(area, window);
    const int now = a.zoom();
    int next = now;
    // If the window does not fit at 100 and fitted is 80, Ctrl+0 gives 80, saved below as the
    // fitted size.
    if (direction == 0)
        next = flow::fitsAt(100, window, area) ? 100 : fitted;
    else
        next = flow::nextZoomStep(now, direction, fitted);
    // An unchanged zoom is refused before anything is placed or saved.
    if (next == now) {
        sounds_.sound("no", 1);
        return;
    }
    a.setZoom(next);
    // Follows setZoom, so that the window and then any message window over it are placed at the
    // new zoom.
    events_.centreOnScreen();
    if (MessageWindow* w = messages_.shown()) w->showOverBoard();
    // The fitted size is kept as such, so that it follows the screen.
    settings_.dazu("Zoom", flow::zoomText({next == fitted && next != 100, next}));
}

} // namespace window
