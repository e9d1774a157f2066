// The hint: a shot that explodes.
#include "rules/hint.h"

namespace rules {

bool shotExplodes(const GameState& s, LauncherAt l)
{
    const bool fromAbove = l.side == Side::top;
    const int feedRow = fromAbove ? 0 : azr;
    const std::int32_t feed = s.gitter[feedRow][l.col];
    if (feed == emptyCell || feed == blackBall) return false;
    // The first ball in the way; the opposite feed row ends an empty column.
    const int step = fromAbove ? 1 : -1;
    for (int y = feedRow + step; y >= 0 && y <= azr; y += step) {
        const std::int32_t v = s.gitter[y][l.col];
        if (v != emptyCell) return v == feed;
    }
    return false;
}

std::optional<LauncherAt> explodingShot(const GameState& s)
{
    for (Side side : {Side::top, Side::bottom})
        for (int w = 0; w < boardColumns; ++w)
            if (shotExplodes(s, {side, w})) return LauncherAt{side, w};
    return std::nullopt;
}

} // namespace rules
