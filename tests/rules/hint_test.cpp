// The hint against the rules: on boards made for the edge cases and on seeded games of every
// variant, level and difficulty, a launcher the hint names explodes when it is fired, and the
// hint's verdict on every launcher is the rules' own (the ball met, a refused release).
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "fake_stage.h"
#include "rules/hint.h"

namespace rules::test {
namespace {

// The rules' verdict: the release would shoot, and the ball met is of its colour.
bool rulesExplode(const Game& g, LauncherAt l)
{
    if (!g.wouldShoot(l.side, l.col)) return false;
    return (l.side == Side::top ? g.findo(l.col) : g.findu(l.col)).exp;
}

void expectSameAsTheRules(const Game& g, const std::string& where)
{
    for (Side side : {Side::top, Side::bottom})
        for (int w = 0; w < boardColumns; ++w)
            ASSERT_EQ(shotExplodes(g.state(), {side, w}), rulesExplode(g, {side, w}))
                << where << (side == Side::top ? " above " : " below ") << w;
}

// Fires the hint's launcher: its ball explodes (5 points less, or the level is cleared).
void expectTheHintExplodes(RecordedGame& p, LauncherAt l, const std::string& where)
{
    const std::int32_t pkt = p.state.pkt;
    ASSERT_TRUE(p.game.fire(l.side, l.col)) << where;
    if (p.state.frei) {
        EXPECT_EQ(p.state.pkt, pkt - 5) << where;
    } else {
        EXPECT_LE(pkt, 5) << where << ": the level ended without being cleared";
    }
}

TEST(Hint, EdgeCasesOfTheShotAgreeWithTheRules)
{
    // Column 4 of an otherwise empty field; its feed balls are colour 2 above and `below`
    // below; the other columns' feed balls (0 above, 1 below) match nothing, so only column 4
    // can explode.
    struct Case {
        const char* what;
        int below;
        std::vector<std::pair<int, int>> cells; // row, colour in column 4
        bool above, fromBelow;                  // the hint's verdict for each side
    };
    const Case cases[] = {
        {"empty column, the opposite feed ball of the colour", 2, {}, true, true},
        {"empty column, the opposite feed ball of another colour", 3, {}, false, false},
        {"first ball of the colour deep down", 3, {{9, 2}, {10, 2}}, true, false},
        {"another colour in the way", 3, {{5, 1}, {6, 2}}, false, false},
        {"row 1 of the colour: explodes",
         3,
         {{1, 2}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 3}},
         true,
         true},
        {"row 1 of another colour: refused", 2, {{1, 5}, {2, 2}, {10, 5}}, false, false},
        {"a black ball matches nothing", 2, {{10, blackBall}}, false, false},
        {"from below only", 6, {{10, 6}, {3, 1}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedGame p;
        p.stage.recording = false;
        p.startLevel(0, 1, 0);
        p.state.pkt = 100;
        for (int y = 1; y < azr; ++y)
            for (int w = 0; w < boardColumns; ++w) p.state.gitter[y][w] = emptyCell;
        for (int w = 0; w < boardColumns; ++w) {
            p.state.gitter[0][w] = 0;
            p.state.gitter[azr][w] = 1;
        }
        p.state.gitter[0][4] = 2;
        p.state.gitter[azr][4] = c.below;
        for (const auto& [row, colour] : c.cells) p.state.gitter[row][4] = colour;
        ASSERT_NO_FATAL_FAILURE(expectSameAsTheRules(p.game, c.what));
        EXPECT_EQ(shotExplodes(p.state, {Side::top, 4}), c.above);
        EXPECT_EQ(shotExplodes(p.state, {Side::bottom, 4}), c.fromBelow);
        const auto hint = explodingShot(p.state);
        if (!c.above && !c.fromBelow) {
            EXPECT_FALSE(hint);
            continue;
        }
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->col, 4);
        EXPECT_EQ(hint->side, c.above ? Side::top : Side::bottom);
        ASSERT_NO_FATAL_FAILURE(expectTheHintExplodes(p, *hint, c.what));
    }
}

// Seeded games: after every shot the hint agrees with the rules on all 26 launchers; every
// other shot is the hint's, which explodes (a position without one has no exploding shot: the
// agreement on every launcher says so).
class HintInGames : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(HintInGames, NamesOnlyShotsThatExplode)
{
    const auto [varianz, level, grad] = GetParam();
    std::mt19937 gen(7u + 100u * unsigned(varianz) + 10u * unsigned(level) + unsigned(grad));
    RecordedGame p;
    p.stage.recording = false;
    p.startLevel(varianz, level, grad);
    int hinted = 0;
    for (int k = 0; k < 300; ++k) {
        const std::string where = "shot " + std::to_string(k);
        if (!p.state.frei) p.startLevel(varianz, p.state.level, grad); // cleared: the next level
        ASSERT_NO_FATAL_FAILURE(expectSameAsTheRules(p.game, where));
        const auto hint = explodingShot(p.state);
        if (hint && k % 2 == 0) {
            ++hinted;
            ASSERT_NO_FATAL_FAILURE(expectTheHintExplodes(p, *hint, where));
        } else {
            p.shoot(gen() % 2 ? Side::top : Side::bottom, int(gen() % boardColumns));
        }
    }
    EXPECT_GT(hinted, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStart, HintInGames,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1, 2, 3),
                                            ::testing::Values(0, 1, 2)));

} // namespace
} // namespace rules::test
