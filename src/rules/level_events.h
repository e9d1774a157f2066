// What a level's play means beyond the board, told straight to the part of whoever shows the
// game that handles it: the points display, the sounds, the level clock, and the level's life
// (its set-up, its end, a shot's end). Tests hear them all in one object (AllLevelEvents).
#pragma once

#include <cstdint>
#include <string_view>

namespace rules {

class PointsDisplay {
public:
    virtual ~PointsDisplay() = default;
    // The points label `Label5`: caption, font colour $00BBGGRR, then centred in the right panel.
    virtual void showPoints(std::string_view text, std::uint32_t colour) = 0;
};

class Sounds {
public:
    virtual ~Sounds() = default;
    // The sound resource was by name, wie 0 synchronous, 1 asynchronous (nothing while sound is off).
    virtual void sound(std::string_view was, int wie) = 0;
};

class LevelClockControl {
public:
    virtual ~LevelClockControl() = default;
    // The clock `Timer3` stops (the level's points ran out).
    virtual void stopClock() = 0;
    // The full time of the level (makezeit, then L12(zeit)), at the end of a new level's set-up.
    virtual void showLevelTime() = 0;
};

class LevelLife {
public:
    virtual ~LevelLife() = default;
    // A board set-up: the digit's pulse stops and the digit is drawn at rest, the start button
    // shows "start" and the time-limit switch its picture.
    virtual void showIdleControls() = 0;
    // The points of the level ran out and nothing cut the shot short: the level is over. The
    // rules empty the board afterwards.
    virtual void levelCleared(int level) = 0;
    // A release has just set frei true again (shot done or refused).
    virtual void shotFinished() = 0;
};

// Who is told what.
struct LevelEvents {
    PointsDisplay& points;
    Sounds& sounds;
    LevelClockControl& clock;
    LevelLife& level;
};

// One object that hears every level event, as a test's recorder does.
class AllLevelEvents : public PointsDisplay, public Sounds, public LevelClockControl, public LevelLife {
public:
    LevelEvents events() { return {*this, *this, *this, *this}; }
};

} // namespace rules
