// The shot a simple player takes: an explosion if there is one, otherwise a landing in the
// emptiest column (the level solver of the real-window tests and the keyboard tests play so).
#pragma once

#include <optional>

#include "rules/game.h"

namespace rules::test {

struct BestShot {
    rules::Side side;
    int col;
    bool explodes;
};

// Nothing when no launcher would fire.
inline std::optional<BestShot> bestShot(const rules::Game& game)
{
    std::optional<BestShot> best;
    int value = -1000;
    for (rules::Side side : {rules::Side::top, rules::Side::bottom})
        for (int w = 0; w < rules::boardColumns; ++w) {
            if (!game.wouldShoot(side, w)) continue;
            const rules::Hit t = side == rules::Side::top ? game.findo(w) : game.findu(w);
            const int room = side == rules::Side::top ? t.o - 1 : rules::azr - 1 - t.o;
            const int v = t.exp ? 100 + room : room;
            if (v > value) {
                value = v;
                best = BestShot{side, w, t.exp};
            }
        }
    return best;
}

} // namespace rules::test
