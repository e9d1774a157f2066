// Board set-up for a new level or for the idle board.
#include "rules/game.h"
#include "rules/zufall.h"

namespace rules {

namespace {
// The six black cells of level 3.
constexpr int blackCells[6][2] = {{5, 2}, {5, 5}, {5, 9}, {6, 3}, {6, 7}, {6, 10}};
} // namespace

void Game::grund(bool w)
{
    // Any shot still waiting belongs to the level that ends here.
    ++s_.setups;
    s_.shots = 0;
    history_.clear();

    stage_.stopTimer1();
    events_.level.showIdleControls();
    stage_.setStripVisible(Strip::top, false);
    stage_.setStripVisible(Strip::bottom, false);
    stage_.prepareSlideIn();
    fuerseed(s_);
    for (int i = 0; i < boardColumns; ++i) {
        stage_.setLauncherPicture(Side::top, i, LauncherPicture::fed);
        stage_.setLauncherPicture(Side::bottom, i, LauncherPicture::fed);
        stage_.setLauncherTop(Side::bottom, i, boardBottom);
    }
    for (int y = 0; y < boardRows; ++y) {
        for (int i = 0; i < boardColumns; ++i) {
            if (w && (y == 5 || y == 6)) {
                s_.gitter[y][i] = zufall(s_);
                // Set after every random cell, so the draws are those of a coloured board.
                if (s_.level == 3)
                    for (const auto& z : blackCells) s_.gitter[z[0]][z[1]] = blackBall;
                stage_.drawBall(y, i, s_.gitter[y][i]);
            } else {
                s_.gitter[y][i] = emptyCell;
                stage_.fillCellsWhite(y, i, i);
            }
        }
    }
    if (!w) return;

    auto& oben = s_.gitter[0];
    for (int y = 0; y < boardColumns; ++y) {
        do {
            oben[y] = zufall(s_);
        } while (y > 0 && oben[y] == oben[y - 1]);
        stage_.drawBallInSlideInBar(Side::top, y, oben[y]);
    }
    auto& unten = s_.gitter[azr];
    for (int y = boardColumns - 1; y >= 0; --y) {
        do {
            unten[y] = zufall(s_);
        } while (y < boardColumns - 1 && unten[y] == unten[y + 1]);
        stage_.drawBallInSlideInBar(Side::bottom, y, unten[y]);
    }
    events_.clock.showLevelTime();
}

} // namespace rules
