// Taking the last release back: the position before it, exactly (board, feed rows, points,
// shots, the random generator), shown whole; the same release again gives the same game; and
// nothing is taken back across a set-up or while a shot runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "best_shot.h"
#include "fake_stage.h"

namespace rules::test {
namespace {

// The cells as the stage shows them after the log's drawing: a ball's value, or empty.
Grid shownCells(const std::vector<std::string>& log, Grid cells)
{
    for (const std::string& line : log) {
        std::istringstream in(line);
        std::string what;
        int row = 0, a = 0, b = 0;
        in >> what >> row >> a;
        if (what == "drawBall" && in >> b) cells[row][a] = b;
        if (what == "fillCellsWhite" && in >> b)
            for (int c = a; c <= b; ++c) cells[row][c] = emptyCell;
        if (what == "clearCellToBoard") cells[row][a] = emptyCell;
    }
    return cells;
}

std::string lastPoints(const std::vector<std::string>& log)
{
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->rfind("showPoints ", 0) == 0) return it->substr(11, it->find(' ', 11) - 11);
    return {};
}

struct Start {
    int varianz, level, grad;
};

class Undo : public ::testing::TestWithParam<Start> {};

TEST_P(Undo, EachReleaseTakenBackGivesThePositionBeforeIt)
{
    const Start s = GetParam();
    RecordedGame g;
    g.startLevel(s.varianz, s.level, s.grad);
    int explosions = 0;
    bool cleared = false;
    for (int k = 0; k < 60 && !cleared; ++k) {
        const std::string where = "shot " + std::to_string(k);
        const std::optional<BestShot> shot = bestShot(g.game);
        ASSERT_TRUE(shot) << where;
        explosions += shot->explodes;

        const Position before = g.game.position();
        g.game.fire(shot->side, shot->col);
        if (!g.state.frei) {
            // The level was cleared: nothing of it is left to take back.
            cleared = true;
            EXPECT_FALSE(g.game.undo()) << where;
            break;
        }
        const Position after = g.game.position();
        ASSERT_NE(after, before) << where;

        g.stage.clear();
        ASSERT_TRUE(g.game.undo()) << where;
        EXPECT_EQ(g.game.position(), before) << where;
        EXPECT_TRUE(g.state.frei) << where;
        EXPECT_EQ(shownCells(g.stage.log, after.gitter), before.gitter) << where;
        EXPECT_EQ(lastPoints(g.stage.log), std::to_string(before.pkt)) << where;

        // The same release again: the same position as the first time, random ball included.
        g.game.fire(shot->side, shot->col);
        ASSERT_EQ(g.game.position(), after) << where;
    }
    EXPECT_GT(explosions, 0);
    if (cleared) return;

    // Back through every release of the level, to its start.
    while (g.game.undo()) {
    }
    EXPECT_EQ(g.state.shots, 0);
    EXPECT_EQ(g.state.pkt, startPoints(s.grad, s.level));
}

INSTANTIATE_TEST_SUITE_P(Starts, Undo,
                         ::testing::Values(Start{0, 1, 0}, Start{1, 2, 1}, Start{2, 3, 2}, Start{0, 3, 0}),
                         [](const auto& i) {
                             return "variant" + std::to_string(i.param.varianz) + "level" +
                                    std::to_string(i.param.level) + "grad" + std::to_string(i.param.grad);
                         });

TEST(UndoLimits, NothingAcrossASetUpNorDuringAShot)
{
    RecordedGame g;
    g.startLevel(0, 1, 0);
    EXPECT_FALSE(g.game.undo()) << "nothing played yet";
    const std::optional<BestShot> shot = bestShot(g.game);
    ASSERT_TRUE(shot);

    // Inside the shot's waits the shot is running: nothing to take back yet.
    bool triedInside = false;
    g.stage.onWait = [&](const std::string&) {
        if (triedInside) return;
        triedInside = true;
        EXPECT_FALSE(g.game.undo());
    };
    g.game.fire(shot->side, shot->col);
    g.stage.onWait = nullptr;
    EXPECT_TRUE(triedInside);
    EXPECT_TRUE(g.game.canUndo());

    // A refused release cost a point: taken back too.
    const int w = shot->col;
    g.state.gitter[1][w] = g.state.gitter[0][w] == 0 ? 1 : 0;
    const Position before = g.game.position();
    ASSERT_TRUE(g.game.refused(Side::top, w));
    g.game.fire(Side::top, w);
    EXPECT_EQ(g.state.pkt, before.pkt + 1);
    ASSERT_TRUE(g.game.undo());
    EXPECT_EQ(g.game.position(), before);

    // An abort, or a new level: the releases before it are gone.
    g.abort();
    EXPECT_FALSE(g.game.undo());
    g.startLevel(0, 1, 0);
    EXPECT_FALSE(g.game.undo());
}

} // namespace
} // namespace rules::test
