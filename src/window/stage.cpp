// The level's events the rules tell the main window (rules::LevelEvents): the points, the
// clock, and what a level's set-up, end and shots mean for the other controls.
#include <string>

#include "window/main_window.h"

namespace window {

void TForm1::stopClock() { clock.stop(); }

void TForm1::showIdleControls()
{
    options.stopPulse();
    options.anzeige();
    lifecycle.start->setAutoSize(true);
    lifecycle.start->loadPicture("START");
    options.zeitbild();
}

void TForm1::showLevelTime() { clock.showLevelTime(); }

void TForm1::setBoardCell(int row, int col, int colour)
{
    state.gitter[row][col] = colour;
    if (colour == rules::emptyCell)
        board.clearCellToBoard(row, col);
    else
        board.drawBall(row, col, colour);
}

// An expiry of the time limit held back by the shot's explosion is announced now.
void TForm1::shotFinished() { lifecycle.announceExpiryAfterShot(); }

} // namespace window
