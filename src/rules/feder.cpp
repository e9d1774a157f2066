// The launchers: hover arms them, a press holds them, the release fires or is refused.
#include "rules/laufender_schuss.h"
#include "rules/spiel.h"
#include "rules/timings.h"

namespace rules {

namespace {
// The ball a launcher will shoot lies in the grid itself: row 0 feeds the top side, row azr the
// bottom one, so the field proper is rows 1 to azr - 1.
int feedRow(Side side) { return side == Side::bottom ? azr : 0; }
int launcherLeft(int col) { return brettLinks + col * bmw; }
} // namespace

void Spiel::Kursor() { stage_.refreshHover(); }

// Returns a reference into s_, so assigning to the result changes the game state; index 0 is the
// top side, 1 the bottom.
bool& Spiel::armedMark(Side side, int col) { return s_.armed[side == Side::top ? 0 : 1][col]; }

bool Spiel::armed(Side side, int col) const { return s_.armed[side == Side::top ? 0 : 1][col]; }

// Computed from the current state, whereas armed() returns what the last hover stored and can be
// out of date.
bool Spiel::couldArm(Side side, int col) const { return s_.frei && s_.gitter[feedRow(side)][col] != leer; }

// The mark is rewritten on each call, so hovering during a shot or over an empty feed cell also
// clears an older mark.
void Spiel::myMouseEnter(Side side, int col) {
    const bool scharf = couldArm(side, col);
    armedMark(side, col) = scharf;
    if (scharf) {
        stage_.setLauncherPicture(side, col, LauncherPicture::fedg);
        if (side == Side::bottom) stage_.setLauncherTop(side, col, brettUnten);
        stage_.setLauncherCursor(side, col, zeigerFinger);
    } else {
        stage_.setLauncherCursor(side, col, zeigerStandard);
    }
    Kursor();
}

void Spiel::myMouseMove(Side side, int col, HeldInput held) {
    // While the left button alone is held the press owns the picture.
    if (!held.onlyLeft()) myMouseEnter(side, col);
}

void Spiel::myMouseLeave(Side side, int col) {
    // Only the picture goes back; the armed mark stays set. During a shot the picture is left
    // alone.
    if (s_.frei) stage_.setLauncherPicture(side, col, LauncherPicture::fed);
}

void Spiel::MouseDownO(int col, MouseButton button) {
    if (button != MouseButton::left) return;
    if (s_.frei && armed(Side::top, col)) {
        stage_.setLauncherPicture(Side::top, col, LauncherPicture::zus);
        s_.oben = true;
        stage_.setScreenCursor(zeigerVersteckt);
    }
}

void Spiel::MouseDownU(int col, MouseButton button) {
    if (button != MouseButton::left) return;
    if (s_.frei && armed(Side::bottom, col)) {
        stage_.setScreenCursor(zeigerVersteckt);
        s_.unten = true;
        stage_.setLauncherPicture(Side::bottom, col, LauncherPicture::zus);
        stage_.setLauncherTop(Side::bottom, col, brettUnten + federDruck);
    }
}

void Spiel::MouseUpO(int col, MouseButton button) { mouseUp(Side::top, col, button); }
void Spiel::MouseUpU(int col, MouseButton button) { mouseUp(Side::bottom, col, button); }

// Takes the same path as the mouse. press() hovers first because the MouseDown handlers ignore a
// launcher that isn't armed.
bool Spiel::fire(Side side, int col) {
    press(side, col);
    return release(side, col);
}

void Spiel::press(Side side, int col) {
    myMouseEnter(side, col);
    if (side == Side::top)
        MouseDownO(col, MouseButton::left);
    else
        MouseDownU(col, MouseButton::left);
}

bool Spiel::release(Side side, int col) { return mouseUp(side, col, MouseButton::left); }

// With feed 3 and a first field cell of 5 the shot is refused; with 3 and 3, or an empty first
// cell, it is not.
bool Spiel::refused(Side side, int w) const {
    const std::int32_t feed = s_.gitter[feedRow(side)][w];
    const std::int32_t erste = s_.gitter[side == Side::top ? 1 : azr - 1][w];
    return feed != leer && erste != leer && erste != feed;
}

bool Spiel::wouldShoot(Side side, int w) const {
    if (s_.gitter[feedRow(side)][w] == leer) return false;
    if (!(side == Side::top ? findo(w) : findu(w)).gefunden) return false;
    return !refused(side, w);
}

// Returns true only when a shot was started; a refusal returns false although it costs a point.
bool Spiel::mouseUp(Side side, int w, MouseButton button) {
    if (button != MouseButton::left) return false;
    const bool vonOben = side == Side::top;
    // A reference, so clearing it below resets the flag in s_; here it decides only whether sparks
    // show.
    bool& gehalten = vonOben ? s_.oben : s_.unten;

    stage_.setScreenCursor(zeigerStandard);
    if (s_.frei && gehalten)
        stage_.showSparks(launcherLeft(w) - 30, (vonOben ? brettOben : brettUnten) - 30);
    gehalten = false;
    stage_.processEvents();

    // Checked after processEvents(), since events handled there may change the state.
    if (!s_.frei || !armed(side, w)) return false;
    const bool abgewiesen = refused(side, w);
    // An armed mark left over from before a reset must not fire into a column without a ball.
    if (!abgewiesen && !wouldShoot(side, w)) return false;

    // Blocks arming, presses and further releases until it is set again.
    s_.frei = false;
    stage_.playSound("klick");
    if (!vonOben) stage_.setLauncherTop(side, w, brettUnten);

    if (!abgewiesen) {
        stage_.setLauncherPicture(side, w, LauncherPicture::fed);
        if (vonOben)
            vonoben(w);
        else
            vonunten(w);
        return true;
    }

    // The column is full up to the first field row with another colour: refused.
    LaufenderSchuss abgelehnt(s_);
    punkte(+1);
    stage_.sleep(refusedReleaseMs);
    stage_.hideSparks();
    // If the game was reset during the sleep, frei and the end-of-shot notice are no longer this
    // call's business.
    if (abgelehnt.aufgegeben()) return false;
    s_.frei = true;
    stage_.shotFinished();
    return false;
}

} // namespace rules
