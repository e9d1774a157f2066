// The keys players look for beyond the game's own: P and Pause lay the grey cover and hold the
// clock as switching away does (any key or click goes on), and Ctrl+Plus, Ctrl+Minus and
// Ctrl+0 zoom the windows in steps, the choice kept in the settings.
#include <string>

#include "flow/zoom.h"
#include "platform/application.h"
#include "window/main_window.h"

namespace window {

namespace {

bool isZoomIn(int key) { return key == platform::keyOemPlus || key == platform::keyAdd; }
bool isZoomOut(int key) { return key == platform::keyOemMinus || key == platform::keySubtract; }
bool isPauseKey(int key) { return key == 'P' || key == platform::keyPause; }

} // namespace

bool TForm1::shortcutKeyDown(int key, platform::ShiftState shift)
{
    if (paused) {
        // Any key goes on, and does nothing else (its release neither).
        resumeFromPause();
        resumeKey = key;
        return true;
    }
    if (shift & platform::ssCtrl) {
        if (shift & platform::ssAlt) return false;
        if (isZoomIn(key))
            zoomStep(+1);
        else if (isZoomOut(key))
            zoomStep(-1);
        else if (key == '0' || key == platform::keyNumpad0)
            zoomStep(0);
        else
            return false;
        return true;
    }
    if (isPauseKey(key) && !(shift & platform::ssAlt)) {
        pauseGame();
        return true;
    }
    return false;
}

bool TForm1::shortcutKeyUp(int key)
{
    if (resumeKey && key == resumeKey) {
        resumeKey = 0;
        return true;
    }
    return false;
}

void TForm1::zoomStep(int direction)
{
    auto& a = platform::app();
    const platform::Size work = a.workAreaPixels();
    const flow::Extent window{width(), height()}, area{work.width, work.height};
    const int fitted = flow::fitPercent(area, window);
    const int now = a.zoom();
    int next = now;
    if (direction == 0)
        next = flow::fitsAt(100, window, area) ? 100 : fitted;
    else
        next = flow::nextZoomStep(now, direction, fitted);
    if (next == now) {
        sound("no", 1);
        return;
    }
    a.setZoom(next);
    centreOnScreen();
    if (MessageWindow* w = messages.shown()) w->showOverBoard();
    // The fitted size is kept as such, so that it follows the screen.
    dazu("Zoom", flow::zoomText({next == fitted && next != 100, next}));
}

} // namespace window
