// The game's timings: how long a shot, its refill and an explosion take, and how the feed
// rows slide in at a level's start. Milliseconds unless a name says pixels.
#pragma once

namespace rules {

// The flying ball is shown for the long frame when the ball met lies more than
// flightNearRows rows from the shot's feed row, else for the short one.
constexpr int flightShortMs = 15;
constexpr int flightLongMs = 25;
constexpr int flightNearRows = 5;

// A refill strip slides stripStepPixels per tick (four ticks for one cell).
constexpr int stripTickMs = 33;
constexpr int stripStepPixels = 20;
// Pause after the slide of the shot's own feed row (none after the other one's).
constexpr int afterRefillMs = 100;

// A refused release shows its sparks this long.
constexpr int refusedReleaseMs = 15;

// An explosion runs the window's events for this long before the points change.
constexpr int explosionMs = 1100;

// The two feed rows of a new level slide in slideInStepPixels per tick (40 ticks).
constexpr int slideInTickMs = 25;
constexpr int slideInStepPixels = 20;

} // namespace rules
