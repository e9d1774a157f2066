// What the game rules ask of whoever shows them: every picture change, sound and wait of a
// shot, an explosion or a board set-up. The main window implements it; tests record it.
#pragma once

#include <cstdint>
#include <string_view>

namespace rules {

enum class Side { top, bottom };               // launcher above or below the board
enum class Strip { top, bottom };              // refill strip `extra` (top) or `extrau` (bottom)
enum class LauncherPicture { fed, fedg, zus }; // at rest, armed under the pointer, pressed
enum class Timer1Tick { slideIn, strip };      // Timer1 drives the level slide-in or a refill strip

class Stage {
public:
    virtual ~Stage() = default;

    // Row images `reihe`.
    virtual void drawBall(int row, int col,
                          int value) = 0; // draw picture ball[value] transparently into reihe[row] at x = col * bmw
    virtual void fillCellsWhite(int row, int firstCol,
                                int lastCol) = 0; // fill cells firstCol..lastCol (inclusive) of reihe[row] white
    virtual void clearCellToBoard(
        int row,
        int col) = 0; // copy the board picture's area of the cell into reihe[row]; white becomes its transparent colour

    // Slide-in bars `schiebero` (top) and `schieberu` (bottom) of a level start.
    virtual void resetSlideInBars() = 0; // schiebero just left of the board, schieberu just right of it, both visible
    virtual void drawBallInSlideInBar(Side side, int col,
                                      int value) = 0; // draw ball[value] into the bar at x = col * bmw

    // Flying ball `hlp`.
    virtual void drawFlyingBall(int value) = 0;         // draw ball[value] into hlp at (0, 0)
    virtual void showFlyingBall(int left, int top) = 0; // move hlp there (window coordinates) and show it
    virtual void hideFlyingBall() = 0;                  // hide hlp

    // Sparks `Funken`.
    virtual void showSparks(int left, int top) = 0; // move Funken there, bring it to the front and show it
    virtual void hideSparks() = 0;                  // hide Funken

    // Refill strips `extra` / `extrau`.
    virtual void prepareTopStrip(
        int width) = 0; // extra's picture becomes width x bmh, a copy of the board picture's area (0, 0)-(width, bmh)
    virtual void prepareBottomStrip(int width) = 0;              // extrau's picture becomes width x bmh, filled white
    virtual void drawBallInStrip(Strip s, int x, int value) = 0; // draw ball[value] into the strip's picture at (x, 0)
    virtual void showStrip(Strip s) = 0;                         // make the strip visible
    virtual void hideStrip(Strip s) = 0;                         // hide the strip
    virtual bool stripVisible(Strip s) = 0;                      // is the strip visible
    virtual int stripLeft(Strip s) = 0;                          // the strip's left edge (window coordinates)
    virtual void setStripLeft(Strip s, int left) = 0;            // move the strip's left edge
    virtual int stripWidth(Strip s) = 0;                         // the strip's width (that of its picture)
    virtual void raiseBottomStrip() = 0;                         // bring extrau to the front, then decku

    // Launchers `federo` (top) / `federu` (bottom).
    virtual void setLauncherPicture(Side side, int col,
                                    LauncherPicture p) = 0; // show "fed", "fedg" or "zus" (the picture sizes the image)
    virtual void setLauncherTop(Side side, int col, int top) = 0; // move the launcher's top edge
    virtual void setLauncherCursor(
        Side side, int col,
        int shape) = 0; // the launcher's pointer shape, which shows whether it is armed (pointerFinger) or not
    virtual void setScreenCursor(int shape) = 0; // screen-wide pointer shape: -1 hidden, 0 default
    virtual void Kursor() = 0; // the launcher under the pointer re-evaluates its hover at once (must not recurse
                               // without end)

    // Explosion picture `bomb`.
    virtual void showBomb(int left, int top) = 0; // move bomb there and show it in front of all other images
    virtual void restartBombAnimation() = 0;      // switch the animation off and on again
    virtual void sendBombToBack() = 0;            // put bomb behind the board picture

    // Points label `Label5`.
    virtual void
    showPoints(std::string_view text,
               std::uint32_t colour) = 0; // caption, font colour $00BBGGRR, then centre it in the right panel

    // The sound resource was by name, wie 0 synchronous, 1 asynchronous (nothing while sound is off).
    virtual void sound(std::string_view was, int wie) = 0;

    // Timers and waits. Every wait lets window events run, so anything may happen inside.
    virtual void setTimer1Tick(Timer1Tick tick) = 0; // give Timer1's tick to the slide-in or to Game::myTimer
    virtual void setTimer1Interval(int ms) = 0;      // 0 stops Timer1; setting the interval it has changes nothing
    virtual void stopClock() = 0;                    // Timer3 interval 0
    virtual void processEvents() = 0;                // let pending window events run once
    virtual void sleep(int ms) = 0;                  // wait ms milliseconds
    virtual void runEventsFor(int ms) = 0; // let events run again and again until the tick count exceeds start + ms
    virtual void runEventsUntilTimer1Stops() = 0; // let events run until Timer1's interval is 0

    // The events of a level's life; what they mean for the other controls and windows is the
    // level lifecycle's.
    // A board set-up: the digit's pulse stops and the digit is drawn at rest, the start button
    // shows "start" and the time-limit switch its picture.
    virtual void showIdleControls() = 0;
    virtual void showLevelTime() = 0; // the full time of the level (makezeit, then L12(zeit))
    // The points of the level ran out and nothing cut the shot short: the level is over. The
    // rules empty the board afterwards.
    virtual void levelCleared(int level) = 0;
    virtual void shotFinished() = 0; // a release has just set frei true again (shot done or refused)
};

} // namespace rules
