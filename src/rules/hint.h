// A hint for a learner: a launcher whose shot explodes now, found on the board alone by the
// rules of a shot (the first ball in the column's way, or in an empty column the opposite feed
// ball; black never matches; a column full up to its first field row with another colour
// refuses the shot).
#pragma once

#include <optional>

#include "rules/game_state.h"
#include "rules/stage.h"

namespace rules {

struct LauncherAt {
    Side side = Side::top;
    int col = 0;
    bool operator==(const LauncherAt&) const = default;
};

// Whether the shot of the launcher at `l` would explode on this board.
bool shotExplodes(const GameState& s, LauncherAt l);

// A launcher whose shot explodes, the first from the left above, then below; none when no shot
// explodes.
std::optional<LauncherAt> explodingShot(const GameState& s);

} // namespace rules
