// What a level's play means beyond the board: the points, the sounds, the clock and the
// level's own events. Each operation belongs to one part of whoever shows the game (the
// points display, the sound, the clock, the options, the level's life); the main window
// wires the rules to them. Tests record them beside the stage.
#pragma once

#include <cstdint>
#include <string_view>

namespace rules {

class LevelEvents {
public:
    virtual ~LevelEvents() = default;

    // The points label `Label5`: caption, font colour $00BBGGRR, then centred in the right panel.
    virtual void showPoints(std::string_view text, std::uint32_t colour) = 0;
    // The sound resource was by name, wie 0 synchronous, 1 asynchronous (nothing while sound is off).
    virtual void sound(std::string_view was, int wie) = 0;
    // The clock `Timer3` stops (the level's points ran out).
    virtual void stopClock() = 0;
    // The full time of the level (makezeit, then L12(zeit)), at the end of a new level's set-up.
    virtual void showLevelTime() = 0;
    // A board set-up: the digit's pulse stops and the digit is drawn at rest, the start button
    // shows "start" and the time-limit switch its picture.
    virtual void showIdleControls() = 0;
    // The points of the level ran out and nothing cut the shot short: the level is over. The
    // rules empty the board afterwards.
    virtual void levelCleared(int level) = 0;
    // A release has just set frei true again (shot done or refused).
    virtual void shotFinished() = 0;
};

} // namespace rules
