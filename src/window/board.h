// The board part of the main window: the board picture with its launchers above and below,
// the row images, the slide-in bars and refill strips with the covers that hide them, the
// flying ball, the sparks and the explosion, and Timer1 that moves them. It is the stage the
// rules play on; what a shot means beyond the board (points, sounds, the level's events) the
// rules tell the window's parts themselves (rules::LevelEvents), not through the board.
#pragma once

#include <array>
#include <memory>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "rules/game.h"
#include "rules/stage.h"
#include "window/owned.h"

namespace window {

// What the board tells the window it sits in.
class BoardEvents {
public:
    virtual ~BoardEvents() = default;
    // The slide-in of a level start has ended: the feed rows are in the board.
    virtual void slideInEnded() = 0;
};

class Board : public rules::Stage {
public:
    Board(platform::Form& window, BoardEvents& events) : window_(window), events_(events) {}

    // The rules that play on this board; set once, before any event reaches the launchers.
    void attach(rules::Game& game) { game_ = &game; }

    // ---- Made in the window's paint order (the window calls them in turn) ----
    void createBoardPicture(); // hig
    void createSlideInBars();  // schiebero, schieberu
    void createExplosion();    // bomb, extrau
    void createEffects();      // extra, decko, decku, hlp, Funken
    // ---- Laid out by the window's creation, in its order ----
    void prepareBallPictures();  // hlp's white picture, the scratch picture bm
    void makeLaunchers(int top); // the launchers above from top, the board under them, those below
    void loadBall(int value);    // bm := the picture of ball value
    void makeRows();
    void prepareSlideInPictures();
    void drawCircles(); // the circles of the two feed rows on the board picture
    void placeStrips(); // the refill strips over the feed rows
    void maketop();     // the effect pictures in front, in their order
    void makeCovers();  // the snapshots in decko and decku
    // Frees the run-time controls (launchers, rows, the scratch picture), each slot emptied first.
    void FormDestroy();

    // A shot or an explosion cut short by a reset leaves nothing of itself on the board.
    void clearEffects();
    // The level start: the feed rows slide in on Timer1.
    void startSlideIn();
    void stopSlideIn() { stopTimer1(); }
    // The slide-in bars gone, as at the end of a slide-in (a level shown whole at once).
    void hideSlideInBars();
    // The flying ball, the sparks hidden (an expired limit).
    void hideFlyingBall() { hideEffect(rules::Effect::flyingBall); }
    void hideSparks() { hideEffect(rules::Effect::sparks); }

    // The picture each launcher shows now, as the rules set it.
    rules::LauncherPicture launcherPicture(rules::Side side, int col) const
    {
        return launcherPictures[std::size_t(side)][std::size_t(col)];
    }

    // ---- The controls, under their given names ----
    Owned<platform::Image> hig;                                     // board picture 793 x 708
    Owned<platform::Image> schiebero;                               // slide-in bar of the top feed row
    Owned<platform::Image> schieberu;                               // slide-in bar of the bottom feed row
    Owned<platform::AnimatedImage> bomb;                            // explosion
    Owned<platform::Image> extrau;                                  // bottom refill strip
    Owned<platform::Image> extra;                                   // top refill strip
    Owned<platform::Image> decko;                                   // cover left of the top feed row
    Owned<platform::Image> decku;                                   // cover right of the bottom feed row
    Owned<platform::Image> hlp;                                     // the flying ball
    Owned<platform::Image> Funken;                                  // launch sparks
    std::array<Owned<platform::Image>, rules::boardColumns> federo; // launchers above
    std::array<Owned<platform::Image>, rules::boardColumns> federu; // launchers below
    std::array<Owned<platform::Image>, rules::boardRows> reihe;     // row images
    Owned<platform::Bitmap> bm;                                     // scratch picture for one ball
    platform::Timer Timer1;                                         // slide-in, refill strips

    // ---- The stage ----
    void drawBall(int row, int col, int value) override;
    void fillCellsWhite(int row, int firstCol, int lastCol) override;
    void clearCellToBoard(int row, int col) override;
    void prepareSlideIn() override;
    void drawBallInSlideInBar(rules::Side side, int col, int value) override;
    void drawFlyingBall(int value) override;
    void showEffect(rules::Effect e, int left, int top) override;
    void hideEffect(rules::Effect e) override;
    void prepareStrip(rules::Strip s, int width) override;
    void drawBallInStrip(rules::Strip s, int x, int value) override;
    void setStripVisible(rules::Strip s, bool visible) override;
    rules::StripPlace strip(rules::Strip s) override;
    void setStripLeft(rules::Strip s, int left) override;
    void raiseBottomStrip() override;
    void setLauncherPicture(rules::Side side, int col, rules::LauncherPicture p) override;
    void setLauncherTop(rules::Side side, int col, int top) override;
    void setLauncherCursor(rules::Side side, int col, int shape) override;
    void setScreenCursor(int shape) override;
    void Kursor() override;
    void showBomb(int left, int top) override;
    void sendBombToBack() override;
    void stopTimer1() override { Timer1.setInterval(0); }
    void processEvents() override;
    void sleep(int ms) override;
    void runEventsFor(int ms) override;
    void runRefill(int tickMs) override;

private:
    // The launchers' mouse events, handed to the rules with the launcher's side and column.
    void myMouseEnter(platform::Control& Sender);
    void myMouseLeave(platform::Control& Sender);
    void myMouseMove(platform::Control& Sender, platform::ShiftState Shift, int X, int Y);
    void MouseDownO(platform::Control& Sender, platform::MouseButton Button);
    void MouseUpO(platform::Control& Sender, platform::MouseButton Button);
    void MouseDownU(platform::Control& Sender, platform::MouseButton Button);
    void MouseUpU(platform::Control& Sender, platform::MouseButton Button);
    rules::Side sideOf(const platform::Control& c) const;

    void Timer1Timer(); // one slide-in tick
    platform::Image& launcher(rules::Side side, int col);
    platform::Image& stripImage(rules::Strip s);

    platform::Form& window_;
    BoardEvents& events_;
    rules::Game* game_ = nullptr;
    // The picture each launcher shows now, [side][column] (set through setLauncherPicture).
    std::array<std::array<rules::LauncherPicture, rules::boardColumns>, 2> launcherPictures{};
};

} // namespace window
