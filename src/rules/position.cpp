// A level's position: taken, shown as a whole, and the last release taken back.
#include "rules/game.h"

namespace rules {

Position Game::position() const { return {s_.gitter, s_.pkt, s_.shots, s_.mu, s_.RandSeed}; }

void Game::showPosition(const Position& p)
{
    s_.gitter = p.gitter;
    s_.pkt = p.pkt;
    s_.shots = p.shots;
    s_.mu = p.mu;
    s_.RandSeed = p.RandSeed;
    stage_.setStripVisible(Strip::top, false);
    stage_.setStripVisible(Strip::bottom, false);
    for (int row = 0; row < boardRows; ++row) showCells(row, 0, boardColumns - 1);
    for (int i = 0; i < boardColumns; ++i) {
        stage_.setLauncherPicture(Side::top, i, LauncherPicture::fed);
        stage_.setLauncherPicture(Side::bottom, i, LauncherPicture::fed);
        stage_.setLauncherTop(Side::bottom, i, boardBottom);
    }
    punkte(0);
}

bool Game::undo()
{
    if (!canUndo()) return false;
    const Position before = history_.back();
    history_.pop_back();
    showPosition(before);
    // The launcher under a resting pointer arms by the position it now shows.
    Kursor();
    return true;
}

} // namespace rules
