// Random games from every variant, level and difficulty: what must hold between any two
// shots, and that the same shots from the same start give the same game.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "fake_stage.h"

namespace rules::test {
namespace {

// Plays long pseudo-random games to check that the rules keep their invariants and are
// deterministic. A move may first recolour the ball it will meet; it is then fired at two games
// that began alike, whose boards, seeds and points must still agree. While frei is true, the first
// board must have legal feed colours and unbroken columns. Once a level has ended, the whole board
// must be empty, and both games start again at the level their own state already holds.
struct Move {
    Side side;
    int col;
    bool force; // make the first ball met match, so that explosions and level ends happen
};

// Gives the column's first ball from above the feed ball's colour, keeping the run unbroken.
void matchAbove(GameState& s, int w)
{
    int o = 1;
    while (o < azr && s.gitter[o][w] == emptyCell) ++o;
    // With a black ball in row 4 the colour goes into row 3; an empty column gets it in row 10. A
    // black ball in row 1 gives o = 0, and nothing is changed.
    if (o == azr || s.gitter[o][w] == blackBall) o -= 1;
    if (o >= 1) s.gitter[o][w] = s.gitter[0][w];
}

void matchBelow(GameState& s, int w)
{
    int o = azr - 1;
    while (o > 0 && s.gitter[o][w] == emptyCell) --o;
    if (o == 0 || s.gitter[o][w] == blackBall) o += 1;
    if (o <= azr - 1) s.gitter[o][w] = s.gitter[azr][w];
}

// A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void checkBetweenShots(const GameState& s, const std::string& where)
{
    // Level 1 at difficulty 0 allows values 0 to 3, level 3 at difficulty 2 allows 0 to 7.
    const int colours = 3 + s.level + s.grad;
    for (int row : {0, azr})
        for (int i = 0; i < boardColumns; ++i) {
            const auto v = s.gitter[row][i];
            ASSERT_TRUE(v >= 0 && v < colours && v <= 7) << where << " feed row " << row << " col " << i << " = " << v;
        }
    // Skips empty cells, one run of balls, then empty cells again. Balls in rows 4 to 7 move y to
    // 4, 8 and 11; with balls in 5 and 7 but not 6, y stops at 7. An empty column passes in the
    // first loop.
    for (int c = 0; c < boardColumns; ++c) {
        int y = 1;
        while (y < azr && s.gitter[y][c] == emptyCell) ++y;
        while (y < azr && s.gitter[y][c] != emptyCell) ++y;
        while (y < azr && s.gitter[y][c] == emptyCell) ++y;
        ASSERT_EQ(y, azr) << where << " column " << c << " has a broken run";
    }
}

// Unequal neighbours are demanded only at set-up; a refill may bring equal ones together.
void checkStart(const GameState& s, const std::string& where)
{
    for (int row : {0, azr})
        for (int i = 1; i < boardColumns; ++i)
            ASSERT_NE(s.gitter[row][i], s.gitter[row][i - 1]) << where << " set-up row " << row << " col " << i;
    checkBetweenShots(s, where);
}

void play(RecordedGame& p, const Move& z)
{
    if (z.force) (z.side == Side::top ? matchAbove : matchBelow)(p.state, z.col);
    p.shoot(z.side, z.col);
}

class RandomGames : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(RandomGames, InvariantsHoldAndReplaysAreEqual)
{
    const auto [varianz, level, grad] = GetParam();
    for (unsigned game = 0; game < 6; ++game) {
        // Game 2 of variant 1, level 3, difficulty 0 gets seed 2130, so each game of each start
        // has its own repeatable moves.
        std::mt19937 gen(1000u * game + 100u * static_cast<unsigned>(varianz) + 10u * static_cast<unsigned>(level) +
                         static_cast<unsigned>(grad));
        std::vector<Move> moves(1000);
        for (auto& z : moves) {
            z.side = gen() % 2 ? Side::top : Side::bottom;
            z.col = static_cast<int>(gen() % boardColumns);
            z.force = gen() % 2 == 0;
        }
        RecordedGame a, b;
        a.stage.recording = b.stage.recording = false;
        a.startLevel(varianz, level, grad);
        b.startLevel(varianz, level, grad);
        ASSERT_NO_FATAL_FAILURE(checkStart(a.state, "start"));
        int levels = 0;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const std::string where = "game " + std::to_string(game) + " shot " + std::to_string(k);
            play(a, moves[k]);
            play(b, moves[k]);
            ASSERT_GE(a.state.pkt, 0) << where;
            ASSERT_EQ(a.state.gitter, b.state.gitter) << where;
            ASSERT_EQ(a.state.RandSeed, b.state.RandSeed) << where;
            ASSERT_EQ(a.state.pkt, b.state.pkt) << where;
            ASSERT_EQ(a.state.mu, b.state.mu) << where;
            ASSERT_FALSE(a.state.drine) << where;
            if (a.state.frei) {
                ASSERT_NO_FATAL_FAILURE(checkBetweenShots(a.state, where));
            } else {
                // The level was cleared: the board is idle until the next start.
                for (const auto& row : a.state.gitter)
                    for (auto v : row) ASSERT_EQ(v, emptyCell) << where;
                ++levels;
                a.startLevel(varianz, a.state.level, grad);
                b.startLevel(varianz, b.state.level, grad);
                ASSERT_NO_FATAL_FAILURE(checkStart(a.state, where));
            }
        }
        EXPECT_GE(levels, 1) << "the forced explosions should clear at least one level";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, RandomGames,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1, 2, 3),
                                            ::testing::Values(0, 1, 2)));

} // namespace
} // namespace rules::test
