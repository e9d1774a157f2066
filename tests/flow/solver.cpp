// Plays the first level of a fresh game (variant A, difficulty low, level 1) on the rules
// alone and prints the releases that clear it, one per line: "o <column>" for a launcher
// above, "u <column>" for one below, and "x" or "-" after it for an explosion or not. The
// real game replays the same deal for the same releases, so a script can play them.
#include <cstdio>

#include "rules/game.h"
#include "rules/tables.h"
#include "silent_stage.h"

namespace {

class LevelStage : public rules::test::SilentStage {
public:
    void showLevelDoneWindow() override { levelDone = true; }
    bool levelDone = false;
};

} // namespace

int main()
{
    rules::GameState state;
    LevelStage stage;
    rules::Game game(state, stage);
    state.zuf = rules::seedBase(0);
    state.level = 1;
    state.grad = 0;
    state.pkt = rules::startPoints(0, 1);
    game.grund(true);
    state.frei = true;
    for (int move = 0; move < 400 && !stage.levelDone; ++move) {
        // An explosion if there is one; otherwise a landing in the emptiest column.
        int best = -1, value = -1000;
        rules::Side bestSide = rules::Side::top;
        for (rules::Side side : {rules::Side::top, rules::Side::bottom})
            for (int w = 0; w < rules::boardColumns; ++w) {
                if (!game.wouldShoot(side, w)) continue;
                const rules::Hit t = side == rules::Side::top ? game.findo(w) : game.findu(w);
                const int room = side == rules::Side::top ? t.o - 1 : rules::azr - 1 - t.o;
                const int v = t.exp ? 100 + room : room;
                if (v > value) {
                    value = v;
                    best = w;
                    bestSide = side;
                }
            }
        if (best < 0) return 1;
        const bool explodes = value >= 100;
        if (!game.fire(bestSide, best)) return 1;
        std::printf("%c %d %c\n", bestSide == rules::Side::top ? 'o' : 'u', best, explodes ? 'x' : '-');
    }
    return stage.levelDone ? 0 : 1;
}
