// The launchers: hover arms them, a press holds them, the release fires or is refused.
#include "rules/game.h"
#include "rules/running_shot.h"
#include "rules/timings.h"

namespace rules {

namespace {
int feedRow(Side side) { return side == Side::bottom ? azr : 0; }
int launcherLeft(int col) { return boardLeft + col * bmw; }
} // namespace

void Game::Kursor() { stage_.Kursor(); }

bool& Game::armedMark(Side side, int col) { return s_.armed[side == Side::top ? 0 : 1][col]; }

bool Game::armed(Side side, int col) const { return s_.armed[side == Side::top ? 0 : 1][col]; }

// Feed cells are row 0 above and row 11 below. During a shot frei is false, so no launcher can
// arm.
bool Game::couldArm(Side side, int col) const { return s_.frei && s_.gitter[feedRow(side)][col] != emptyCell; }

void Game::myMouseEnter(Side side, int col)
{
    // Worked out afresh at each entry, so entering also disarms: a mark from earlier is cleared
    // when the feed cell is empty or frei is false.
    const bool arms = couldArm(side, col);
    armedMark(side, col) = arms;
    if (arms) {
        stage_.setLauncherPicture(side, col, LauncherPicture::fedg);
        // A press may have left the launcher lowered; this puts it back at 870.
        if (side == Side::bottom) stage_.setLauncherTop(side, col, boardBottom);
        stage_.setLauncherCursor(side, col, pointerFinger);
    } else {
        stage_.setLauncherCursor(side, col, pointerDefault);
    }
    Kursor();
}

void Game::myMouseMove(Side side, int col, HeldInput held)
{
    // While the left button alone is held the press owns the picture.
    if (!held.onlyLeft()) myMouseEnter(side, col);
}

void Game::myMouseLeave(Side side, int col)
{
    // Only the picture changes; the armed mark and a held press outlast the pointer's leaving.
    if (s_.frei) stage_.setLauncherPicture(side, col, LauncherPicture::fed);
}

void Game::MouseDownO(int col, MouseButton button)
{
    if (button != MouseButton::left) return;
    if (s_.frei && armed(Side::top, col)) {
        stage_.setLauncherPicture(Side::top, col, LauncherPicture::zus);
        s_.oben = true;
        stage_.setScreenCursor(pointerHidden);
    }
}

void Game::MouseDownU(int col, MouseButton button)
{
    if (button != MouseButton::left) return;
    if (s_.frei && armed(Side::bottom, col)) {
        stage_.setScreenCursor(pointerHidden);
        s_.unten = true;
        stage_.setLauncherPicture(Side::bottom, col, LauncherPicture::zus);
        // Lowered from 870 to 903 until the release or the next entry raises it.
        stage_.setLauncherTop(Side::bottom, col, boardBottom + pressedLauncherDrop);
    }
}

void Game::MouseUpO(int col, MouseButton button) { mouseUp(Side::top, col, button); }
void Game::MouseUpU(int col, MouseButton button) { mouseUp(Side::bottom, col, button); }

bool Game::fire(Side side, int col)
{
    press(side, col);
    return release(side, col);
}

void Game::press(Side side, int col)
{
    // The entry must come first: it refreshes the armed mark that the button handlers test, and
    // they ignore a launcher that isn't armed.
    myMouseEnter(side, col);
    if (side == Side::top)
        MouseDownO(col, MouseButton::left);
    else
        MouseDownU(col, MouseButton::left);
}

bool Game::release(Side side, int col) { return mouseUp(side, col, MouseButton::left); }

bool Game::refused(Side side, int w) const
{
    const std::int32_t feed = s_.gitter[feedRow(side)][w];
    const std::int32_t firstField = s_.gitter[side == Side::top ? 1 : azr - 1][w];
    // With feed ball 3, a 5 in the first field row refuses; a 3 or an empty cell there doesn't.
    return feed != emptyCell && firstField != emptyCell && firstField != feed;
}

bool Game::wouldShoot(Side side, int w) const
{
    // Tested here because refused() also answers false for an empty feed cell.
    if (s_.gitter[feedRow(side)][w] == emptyCell) return false;
    if (!(side == Side::top ? findo(w) : findu(w)).found) return false;
    return !refused(side, w);
}

bool Game::mouseUp(Side side, int w, MouseButton button)
{
    if (button != MouseButton::left) return false;
    const bool fromAbove = side == Side::top;
    // One flag per side, not per column. It decides only whether sparks show; firing depends on
    // frei and the armed mark.
    bool& held = fromAbove ? s_.oben : s_.unten;

    stage_.setScreenCursor(pointerDefault);
    if (s_.frei && held)
        stage_.showEffect(Effect::sparks, launcherLeft(w) - 30, (fromAbove ? boardTop : boardBottom) - 30);
    // Cleared before events run, so a handler called from there finds no press still held.
    held = false;
    stage_.processEvents();

    // Checked after processEvents, since the events run there may have changed frei or the mark.
    if (!s_.frei || !armed(side, w)) return false;
    const bool isRefused = refused(side, w);
    // An armed mark left over from before a reset must not fire into a column without a ball.
    if (!isRefused && !wouldShoot(side, w)) return false;

    // Taken before points, shot count or board change, so undo restores them for a shot and a
    // refusal alike.
    history_.push_back(position());
    // Blocks other presses and releases while this one waits inside window events.
    s_.frei = false;
    events_.sounds.sound("klick", 1);
    if (!fromAbove) stage_.setLauncherTop(side, w, boardBottom);

    if (!isRefused) {
        ++s_.shots;
        stage_.setLauncherPicture(side, w, LauncherPicture::fed);
        if (fromAbove)
            vonoben(w);
        else
            vonunten(w);
        return true;
    }

    // The column is full up to the first field row with another colour: refused.
    RunningShot refusal(s_);
    // A refusal at 12 points leaves 13; the shot count stays as it was.
    punkte(+1);
    stage_.sleep(refusedReleaseMs);
    stage_.hideEffect(Effect::sparks);
    // After a reset the board belongs to another set-up, so frei is left alone and no end is
    // reported.
    if (refusal.abandoned()) return false;
    s_.frei = true;
    events_.level.shotFinished();
    return false;
}

} // namespace rules
