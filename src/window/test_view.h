// The one way tests look into the main window. Everything it shows is read only: the window's
// parts with their controls (their pictures, texts, places, visibility) and timers, under the
// names the window gives them (ui->lifecycle.start, ui->board.federo[3]), the game state behind
// the board, the level's run, and where the window keeps its files. A part's controls are seen through the part, so a
// new control needs no line here. A test acts on the game through the backend's input and
// clock, as a player does; the only changes this view makes are the few set-ups below, for
// positions that would take minutes to play to. Not used by the game.
#pragma once

#include <string>

#include "window/main_window.h"

namespace window {

class TestView : public PartsSeen {
public:
    explicit TestView(TForm1& f) : PartsSeen(f.parts()), pdf(f.infoDocument()), f_(f) {}

    // ---- The info document (the window's own) ----
    const std::string& pdf;

    // ---- Set-ups: the window's own (TForm1, "Positions a test or a benchmark starts from") ----
    void setPointsLeft(int points) { f_.setPointsLeft(points); }
    void setSecondsLeft(int seconds) { f_.setSecondsLeft(seconds); }
    void setPausedSeconds(int seconds) { f_.setPausedSeconds(seconds); }
    void setBoardCell(int row, int col, int colour) { f_.setBoardCell(row, col, colour); }
    void stopClockTimer() { f_.stopClockTimer(); }
    void stopLevelDigitPulse() { f_.stopLevelDigitPulse(); }
    // Lays the grey cover, white-tinted as the game lays it before a message window.
    void abdecken() { f_.coverPlain(); }
    // The window's clean-up, as at program end.
    void FormDestroy() { f_.FormDestroy(); }

private:
    TForm1& f_;
};

} // namespace window
