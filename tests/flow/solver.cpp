// Plays a level of a fresh game (variant A, difficulty low; level 1, or the level given as the
// argument: each level's deal is the same whenever it starts) on the rules alone and prints
// the releases that clear it, one per line: "o <column>" for a launcher
// above, "u <column>" for one below, and "x" or "-" after it for an explosion or not. The
// real game replays the same deal for the same releases, so a script can play them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "best_shot.h"
#include "rules/game.h"
#include "rules/tables.h"
#include "silent_stage.h"

namespace {

class LevelStage : public rules::test::SilentStage {
public:
    void levelCleared(int) override { levelDone = true; }
    bool levelDone = false;
};

} // namespace

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::atoi(argv[1]) : 1;
    if (level < 1 || level > rules::maxlevel) return 2;
    rules::GameState state;
    LevelStage stage;
    rules::Game game(state, stage, stage.events());
    state.zuf = rules::seedBase(0);
    state.level = static_cast<std::uint8_t>(level);
    state.grad = 0;
    state.pkt = rules::startPoints(0, level);
    game.grund(true);
    state.frei = true;
    for (int move = 0; move < 400 && !stage.levelDone; ++move) {
        const std::optional<rules::test::BestShot> shot = rules::test::bestShot(game);
        if (!shot || !game.fire(shot->side, shot->col)) return 1;
        std::printf("%c %d %c\n", shot->side == rules::Side::top ? 'o' : 'u', shot->col, shot->explodes ? 'x' : '-');
    }
    return stage.levelDone ? 0 : 1;
}
