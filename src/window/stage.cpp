// What the board hands on to the main window: the points, the clock, and the level's events
// that reach beyond the board.
#include <string>

#include "window/main_window.h"

namespace window {

void TForm1::showPoints(std::string_view text, std::uint32_t colour)
{
    platform::Font f = Label5->font();
    f.color = colour;
    Label5->setFont(f);
    Label5->setCaption(std::string(text));
    Label5->setLeft(rightPanelLeft(Label5->width()) + 3);
}

void TForm1::stopClock() { Timer3.setInterval(0); }

void TForm1::showIdleControls()
{
    Timer2.setInterval(0);
    anzeige();
    start->setAutoSize(true);
    start->loadPicture("START");
    zeitbild();
}

void TForm1::showLevelTime()
{
    makezeit();
    L12(state.zeit);
}

// An expiry of the time limit held back by the shot's explosion is announced now.
void TForm1::shotFinished() { announceExpiryAfterShot(); }

} // namespace window
