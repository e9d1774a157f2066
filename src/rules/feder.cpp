// The launchers: hover arms them, a press holds them, the release fires or is refused.
#include "rules/laufender_schuss.h"
#include "rules/spiel.h"

namespace rules {

namespace {
int feedRow(Side side) { return side == Side::bottom ? azr : 0; }
int launcherLeft(int col) { return brettLinks + col * bmw; }
} // namespace

void Spiel::Kursor() { stage_.refreshHover(); }

void Spiel::myMouseEnter(Side side, int col) {
    if (s_.frei && s_.gitter[feedRow(side)][col] != leer) {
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
    if (s_.frei) stage_.setLauncherPicture(side, col, LauncherPicture::fed);
}

void Spiel::MouseDownO(int col, MouseButton button) {
    if (button != MouseButton::left) return;
    if (s_.frei && stage_.launcherCursor(Side::top, col) == zeigerFinger) {
        stage_.setLauncherPicture(Side::top, col, LauncherPicture::zus);
        s_.oben = true;
        stage_.setScreenCursor(zeigerVersteckt);
    }
}

void Spiel::MouseDownU(int col, MouseButton button) {
    if (button != MouseButton::left) return;
    if (s_.frei && stage_.launcherCursor(Side::bottom, col) == zeigerFinger) {
        stage_.setScreenCursor(zeigerVersteckt);
        s_.unten = true;
        stage_.setLauncherPicture(Side::bottom, col, LauncherPicture::zus);
        stage_.setLauncherTop(Side::bottom, col, brettUnten + federDruck);
    }
}

void Spiel::MouseUpO(int col, MouseButton button) { mouseUp(Side::top, col, button); }
void Spiel::MouseUpU(int col, MouseButton button) { mouseUp(Side::bottom, col, button); }

void Spiel::mouseUp(Side side, int w, MouseButton button) {
    if (button != MouseButton::left) return;
    const bool vonOben = side == Side::top;
    bool& gehalten = vonOben ? s_.oben : s_.unten;

    stage_.setScreenCursor(zeigerStandard);
    if (s_.frei && gehalten)
        stage_.showSparks(launcherLeft(w) - 30, (vonOben ? brettOben : brettUnten) - 30);
    gehalten = false;
    stage_.processEvents();

    if (!s_.frei || stage_.launcherCursor(side, w) != zeigerFinger) return;
    // An armed mark left over from before a reset must not fire into a column without a ball.
    const int feed = feedRow(side);
    if (s_.gitter[feed][w] == leer || !(vonOben ? findo(w) : findu(w)).gefunden) return;

    s_.frei = false;
    stage_.playSound("klick");
    if (!vonOben) stage_.setLauncherTop(side, w, brettUnten);

    const int vorne = vonOben ? 1 : azr - 1;
    const std::int32_t erste = s_.gitter[vorne][w];
    if (erste == leer || erste == s_.gitter[feed][w]) {
        stage_.setLauncherPicture(side, w, LauncherPicture::fed);
        if (vonOben)
            vonoben(w);
        else
            vonunten(w);
        return;
    }

    // The column is full up to the first field row with another colour: refused.
    LaufenderSchuss abgelehnt(s_);
    punkte(+1);
    stage_.sleep(15);
    stage_.hideSparks();
    if (abgelehnt.aufgegeben()) return;
    s_.frei = true;
    stage_.shotFinished();
}

} // namespace rules
