// What the game rules ask of whatever shows the board: every picture change and wait of a
// shot, an explosion or a board set-up. The board part of the main window implements it;
// tests record it. What a shot means beyond the board goes to LevelEvents (rules/level_events.h).
#pragma once

namespace rules {

enum class Side { top, bottom };               // launcher above or below the board
enum class Strip { top, bottom };              // refill strip `extra` (top) or `extrau` (bottom)
enum class LauncherPicture { fed, fedg, zus }; // at rest, armed under the pointer, pressed
enum class Effect { flyingBall, sparks };      // the flying ball `hlp`, the launch sparks `Funken`

// Where a refill strip is: shown or not, its left edge (window coordinates), its width (that of
// its picture).
struct StripPlace {
    bool visible = false;
    int left = 0;
    int width = 0;
};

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
    // Timer1's tick goes back to the slide-in; schiebero just left of the board, schieberu just
    // right of it, both visible.
    virtual void prepareSlideIn() = 0;
    virtual void drawBallInSlideInBar(Side side, int col,
                                      int value) = 0; // draw ball[value] into the bar at x = col * bmw

    // The flying ball `hlp` and the sparks `Funken`.
    virtual void drawFlyingBall(int value) = 0; // draw ball[value] into hlp at (0, 0)
    // Move the picture there (window coordinates) and show it; the sparks come to the front.
    virtual void showEffect(Effect e, int left, int top) = 0;
    virtual void hideEffect(Effect e) = 0;

    // Refill strips `extra` / `extrau`.
    // The strip's picture becomes width x bmh: for the top strip a copy of the board picture's
    // area (0, 0)-(width, bmh), for the bottom one filled white.
    virtual void prepareStrip(Strip s, int width) = 0;
    virtual void drawBallInStrip(Strip s, int x, int value) = 0; // draw ball[value] into the strip's picture at (x, 0)
    virtual void setStripVisible(Strip s, bool visible) = 0;
    virtual StripPlace strip(Strip s) = 0;
    virtual void setStripLeft(Strip s, int left) = 0; // move the strip's left edge
    virtual void raiseBottomStrip() = 0;              // bring extrau to the front, then decku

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
    // Move bomb there, show it in front of all other images, and start its animation afresh.
    virtual void showBomb(int left, int top) = 0;
    virtual void sendBombToBack() = 0; // put bomb behind the board picture

    // Timer1 and the waits. Every wait but sleep lets window events run, so anything may happen inside.
    virtual void stopTimer1() = 0;         // Timer1 interval 0
    virtual void processEvents() = 0;      // let pending window events run once
    virtual void sleep(int ms) = 0;        // wait ms milliseconds
    virtual void runEventsFor(int ms) = 0; // let events run again and again until the tick count exceeds start + ms
    // Timer1 ticks Game::myTimer every tickMs, and events run until that stops Timer1 (the
    // refill strips have slid into place).
    virtual void runRefill(int tickMs) = 0;
};

} // namespace rules
