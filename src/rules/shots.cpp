// The shots from above and below, the dealing of new feed balls and the refill strips.
// A shot waits by letting window events run; the level may be reset meanwhile (abort or an
// expired limit). It then gives up at once: the idle board gets no ball and frei stays false.
#include "rules/game.h"
#include "rules/running_shot.h"
#include "rules/timings.h"
#include "rules/zufall.h"

namespace rules {

Hit Game::findo(int w) const
{
    for (int y = 1; y <= azr; ++y) {
        const std::int32_t v = s_.gitter[y][w];
        if (v != emptyCell) return {true, y, v == s_.gitter[0][w] && v != blackBall};
    }
    return {};
}

Hit Game::findu(int w) const
{
    for (int y = azr - 1; y >= 0; --y) {
        const std::int32_t v = s_.gitter[y][w];
        if (v != emptyCell) return {true, y, v == s_.gitter[azr][w] && v != blackBall};
    }
    return {};
}

void Game::showCells(int row, int firstCol, int lastCol)
{
    for (int i = firstCol; i <= lastCol; ++i) {
        const std::int32_t v = s_.gitter[row][i];
        if (v == emptyCell)
            stage_.fillCellsWhite(row, i, i);
        else
            stage_.drawBall(row, i, v);
    }
}

void Game::shiftTopRowRight(int w, std::int32_t r)
{
    auto& row = s_.gitter[0];
    for (int i = w; i >= 1; --i) row[i] = row[i - 1];
    row[0] = r;
}

void Game::shiftBottomRowLeft(int w, std::int32_t r)
{
    auto& row = s_.gitter[azr];
    for (int i = w; i < boardColumns - 1; ++i) row[i] = row[i + 1];
    row[boardColumns - 1] = r;
}

bool Game::runStrip(const RunningShot& shot)
{
    stage_.runRefill(stripTickMs);
    return !shot.abandoned();
}

void Game::vonoben(int w)
{
    if (w < 0 || w >= boardColumns || s_.gitter[0][w] == emptyCell) return;
    const Hit t = findo(w);
    if (!t.found) return;
    RunningShot shot(s_);
    const int o = t.o;
    const bool exp = t.exp;

    stage_.drawFlyingBall(s_.gitter[0][w]);
    stage_.clearCellToBoard(0, w);
    stage_.setStripVisible(Strip::top, false);

    stage_.showEffect(Effect::flyingBall, boardLeft + w * bmw, boardTop + (o * bmh) / 2);
    stage_.processEvents();
    if (!shot.abandoned()) stage_.sleep(o > flightNearRows ? flightLongMs : flightShortMs);
    stage_.hideEffect(Effect::flyingBall);
    stage_.hideEffect(Effect::sparks);
    if (shot.abandoned()) return;

    s_.unt = false;
    if (explosion(w, o, exp) || shot.abandoned()) return;
    if (!exp) {
        // o - 1 is a field row: with row 1 occupied the release fires only on a match.
        s_.gitter[o - 1][w] = s_.gitter[0][w];
        stage_.drawBall(o - 1, w, s_.gitter[0][w]);
    }
    s_.gitter[0][w] = emptyCell;
    std::int32_t r = exo(w);
    stage_.fillCellsWhite(0, 0, w);

    if (!runStrip(shot)) return;
    stage_.processEvents();
    if (shot.abandoned()) return;
    stage_.sleep(afterRefillMs);
    if (shot.abandoned()) return;

    shiftTopRowRight(w, r);
    showCells(0, 0, w);
    stage_.setStripVisible(Strip::top, false);

    if (o == azr && exp) {
        // The bottom feed ball went with it: refill that row too.
        r = exu(w);
        stage_.raiseBottomStrip();
        stage_.fillCellsWhite(azr, w, boardColumns - 1);
        if (!runStrip(shot)) return;
        stage_.processEvents();
        if (shot.abandoned()) return;
        shiftBottomRowLeft(w, r);
        showCells(azr, w, boardColumns - 1);
        stage_.setStripVisible(Strip::bottom, false);
    }

    s_.frei = true;
    // The launcher under a resting pointer arms again, so the next click fires without a move.
    Kursor();
    events_.level.shotFinished();
}

void Game::vonunten(int w)
{
    if (w < 0 || w >= boardColumns || s_.gitter[azr][w] == emptyCell) return;
    const Hit t = findu(w);
    if (!t.found) return;
    RunningShot shot(s_);
    const int o = t.o;
    const bool exp = t.exp;

    stage_.drawFlyingBall(s_.gitter[azr][w]);
    stage_.clearCellToBoard(azr, w);
    stage_.setStripVisible(Strip::bottom, false);

    stage_.showEffect(Effect::flyingBall, boardLeft + w * bmw, boardTop + o * bmh + (azr * bmh - o * bmh) / 2);
    stage_.processEvents();
    if (!shot.abandoned()) stage_.sleep(azr - o > flightNearRows ? flightLongMs : flightShortMs);
    stage_.hideEffect(Effect::flyingBall);
    stage_.hideEffect(Effect::sparks);
    if (shot.abandoned()) return;

    s_.unt = true;
    if (explosion(w, o, exp) || shot.abandoned()) return;
    if (!exp) {
        s_.gitter[o + 1][w] = s_.gitter[azr][w];
        stage_.drawBall(o + 1, w, s_.gitter[azr][w]);
    }
    beiu(w);
    if (shot.abandoned()) return;

    if (o == 0 && exp) {
        // The top feed ball went with it: refill that row too.
        const std::int32_t r = exo(w);
        stage_.fillCellsWhite(0, 0, w);
        if (!runStrip(shot)) return;
        stage_.processEvents();
        if (shot.abandoned()) return;
        stage_.setStripVisible(Strip::top, false);
        shiftTopRowRight(w, r);
        showCells(0, 0, w);
    }

    s_.frei = true;
    // The launcher under a resting pointer arms again, so the next click fires without a move.
    Kursor();
    events_.level.shotFinished();
}

std::int32_t Game::beiu(int w)
{
    RunningShot shot(s_);
    s_.gitter[azr][w] = emptyCell;
    const std::int32_t r = exu(w);
    if (w + 1 <= boardColumns - 1) stage_.fillCellsWhite(azr, w + 1, boardColumns - 1);
    shiftBottomRowLeft(w, r);
    stage_.raiseBottomStrip();
    if (!runStrip(shot)) return r;
    stage_.sleep(afterRefillMs);
    if (shot.abandoned()) return r;
    // extrau stays over the same balls until the next shot from below or set-up hides it.
    showCells(azr, w, boardColumns - 1);
    return r;
}

bool Game::recho(std::int32_t z)
{
    const std::int32_t range = s_.grad == 0 ? 4 : s_.grad == 1 ? 5 : 6;
    const auto& g = s_.gitter;
    bool ok = z != g[0][0] && z != g[0][1];
    if (g[5][0] != emptyCell && g[4][0] == emptyCell) ok = ok && z != g[5][0];
    if (g[6][0] != emptyCell && g[5][0] == emptyCell) ok = ok && z != g[6][0];
    // Drawn every time, so the sequence does not depend on ok.
    const std::int32_t k = Random(s_, range);
    return k == 0 || ok;
}

std::int32_t Game::exo(int w)
{
    std::int32_t z;
    do {
        z = zufall(s_);
    } while (!recho(z));
    stage_.prepareStrip(Strip::top, (w + 1) * bmw);
    stage_.setStripLeft(Strip::top, boardLeft - bmw);
    for (int i = w; i >= 1; --i) stage_.drawBallInStrip(Strip::top, i * bmw, s_.gitter[0][i - 1]);
    stage_.drawBallInStrip(Strip::top, 0, z);
    stage_.setStripVisible(Strip::top, true);
    return z;
}

std::int32_t Game::exu(int w)
{
    std::int32_t z;
    for (;;) {
        z = zufall(s_);
        const bool same = z == s_.mu || z == s_.gitter[0][boardColumns - 1] || z == s_.gitter[0][boardColumns - 2];
        if (!same || Random(s_, 5) == 0) break;
    }
    s_.mu = z;
    stage_.prepareStrip(Strip::bottom, (boardColumns - w) * bmw);
    stage_.setStripLeft(Strip::bottom, boardLeft + (w + 1) * bmw);
    for (int i = w + 1; i < boardColumns; ++i)
        stage_.drawBallInStrip(Strip::bottom, (i - w - 1) * bmw, s_.gitter[azr][i]);
    stage_.drawBallInStrip(Strip::bottom, (boardColumns - 1 - w) * bmw, z);
    stage_.setStripVisible(Strip::bottom, true);
    return z;
}

void Game::myTimer()
{
    const StripPlace top = stage_.strip(Strip::top);
    if (top.visible) {
        const int left = top.left + stripStepPixels;
        stage_.setStripLeft(Strip::top, left);
        if (left >= boardLeft) {
            stage_.stopTimer1();
            stage_.setStripLeft(Strip::top, boardLeft);
        }
    } else {
        const StripPlace bottom = stage_.strip(Strip::bottom);
        const int left = bottom.left - stripStepPixels;
        stage_.setStripLeft(Strip::bottom, left);
        const int target = boardRight - bottom.width;
        if (left < target) {
            stage_.stopTimer1();
            stage_.setStripLeft(Strip::bottom, target);
        }
    }
}

} // namespace rules
