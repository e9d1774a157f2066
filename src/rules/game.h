// The operations of the game: board set-up, the launchers' hover, press and release, the
// shots from above and below, explosions and points. Presentation and waits go to the Stage,
// what they mean beyond the board (points, sounds, the clock, the level's events) to LevelEvents.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/game_state.h"
#include "rules/level_events.h"
#include "rules/stage.h"

namespace rules {

class RunningShot;

enum class MouseButton { left, right, middle };

// Buttons and keys held during a pointer move.
struct HeldInput {
    bool left = false, right = false, middle = false;
    bool shift = false, ctrl = false, alt = false;
    bool onlyLeft() const { return left && !right && !middle && !shift && !ctrl && !alt; }
};

// Result of a target search: the row of the first ball met and whether it explodes.
struct Hit {
    bool found = false; // false: the column holds no ball in the searched rows
    int o = -1;
    bool exp = false;
};

class Game {
public:
    Game(GameState& state, Stage& stage, LevelEvents events) : s_(state), stage_(stage), events_(events) {}

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // w true: a new level's start position; false: the idle board.
    void grund(bool w);

    // Launchers.
    void myMouseEnter(Side side, int col);
    void myMouseMove(Side side, int col, HeldInput held);
    void myMouseLeave(Side side, int col);
    void MouseDownO(int col, MouseButton button);
    void MouseDownU(int col, MouseButton button);
    void MouseUpO(int col, MouseButton button);
    void MouseUpU(int col, MouseButton button);
    void Kursor();
    // The launcher would arm now: frei and a ball in its feed cell.
    bool couldArm(Side side, int col) const;

    // A launcher as the pointer fires it: enter, left press, left release. True when a ball
    // was shot; false when the launcher did not arm or the release was refused.
    bool fire(Side side, int col);
    // The two halves of fire, for a press that is held (a key): the pointer's arrival and a
    // left press; then the left release, with fire's result.
    void press(Side side, int col);
    bool release(Side side, int col);
    // The launcher is armed (its pointer shape shows it).
    bool armed(Side side, int col) const;
    // A release on the armed launcher would be refused: the column is full up to its first
    // field row with another colour than the feed ball. Costs a point, moves no ball.
    bool refused(Side side, int col) const;
    // A release on the armed launcher would shoot a ball: the feed cell holds one, the column
    // has a ball to meet, and the release is not refused.
    bool wouldShoot(Side side, int col) const;

    // Shots and their parts.
    void vonoben(int w);
    void vonunten(int w);
    Hit findo(int w) const;
    Hit findu(int w) const;
    bool recho(std::int32_t z);
    std::int32_t exo(int w);
    std::int32_t exu(int w);
    std::int32_t beiu(int w);
    void myTimer(); // one tick of Timer1 while it drives a refill strip

    // True when the level has just been finished.
    bool explosion(int s, int r, bool exp);
    void feld(int s, int r);
    void punkte(std::int32_t p);

    // A shot is running (it may be waiting inside window events).
    bool shotRunning() const { return s_.shotsRunning > 0; }

    // The level as it stands.
    Position position() const;
    // Puts the level at p and shows it: every cell, the points, the launchers and refill
    // strips at rest. The choices and frei stay as they are.
    void showPosition(const Position& p);
    // Takes back the last release of this level that cost or earned anything (a shot, or a
    // refused release): the position just before it, exactly, random generator included. Only
    // at rest: frei, no shot running. False when there is nothing to take back.
    bool undo();
    bool canUndo() const { return !history_.empty() && s_.frei && !shotRunning() && !s_.drine; }

private:
    void showCells(int row, int firstCol, int lastCol);
    bool mouseUp(Side side, int col, MouseButton button); // true when a ball was shot
    bool& armedMark(Side side, int col);
    void shiftTopRowRight(int w, std::int32_t r);
    void shiftBottomRowLeft(int w, std::int32_t r);
    // Runs a refill strip's animation to its end; false when the level was reset meanwhile.
    bool runStrip(const RunningShot& shot);

    GameState& s_;
    Stage& stage_;
    LevelEvents events_;
    std::vector<Position> history_; // before each release of this level, the last at the back
};

} // namespace rules
