// The generator, the seeds of the nine start positions and the board set-up.
#include <gtest/gtest.h>

#include "fake_stage.h"
#include "rules/zufall.h"

namespace rules::test {
namespace {

using Row = Cells<std::int32_t, boardColumns>;

// The seed is passed by reference and carries the state from draw to draw. The expected values fit
// the upper 32 bits of seed times range: at the third draw the seed is 3698175007, times 6 divided
// by 2^32 is 5.17, hence 5. A remainder by 6 would give 1.
TEST(Random, FromSeedZeroFiveDrawsOfSix)
{
    std::int32_t seed = 0;
    EXPECT_EQ(Random(seed, 6), 0);
    EXPECT_EQ(seed, 1);
    EXPECT_EQ(Random(seed, 6), 0);
    EXPECT_EQ(Random(seed, 6), 5);
    EXPECT_EQ(Random(seed, 6), 1);
    EXPECT_EQ(Random(seed, 6), 1);
}

TEST(Random, StepWrapsAroundAsUnsignedAndStaysInRange)
{
    std::int32_t seed = -1; // 0xFFFFFFFF: the step must wrap, not overflow
    const std::int32_t v = Random(seed, 8);
    // Worked in unsigned arithmetic, where wrapping is defined: the new seed is 1 - 134775813,
    // that is -134775812 when read as signed.
    EXPECT_EQ(static_cast<std::uint32_t>(seed), 0xFFFFFFFFu * 134775813u + 1u);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 8);
    for (int i = 0; i < 10000; ++i) {
        // The range runs from 1 to 9 while the seed carries on, so each range meets many seeds.
        // For a range of 1 only 0 is allowed.
        const std::int32_t n = 1 + i % 9;
        const std::int32_t r = Random(seed, n);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, n);
    }
}

TEST(Fuerseed, NineFixedSeeds)
{
    // Rows are variants, columns levels. In each row level 2 lies 10 above level 1 and level 3
    // another 74 above that, so the variant only shifts the base.
    const std::int32_t expected[3][3] = {{1353, 1363, 1437}, {225, 235, 309}, {158, 168, 242}};
    for (int v = 0; v < 3; ++v)
        for (int l = 1; l <= 3; ++l) {
            GameState s;
            s.zuf = seedBase(v);
            s.level = static_cast<std::uint8_t>(l);
            // Needs zuf and level set beforehand.
            fuerseed(s);
            EXPECT_EQ(s.RandSeed, expected[v][l - 1]) << "variant " << v << " level " << l;
        }
}

TEST(Zufall, ColoursInPlayFollowLevelAndDifficulty)
{
    for (int l = 1; l <= 3; ++l)
        for (int g = 0; g <= 2; ++g) {
            GameState s;
            s.level = static_cast<std::uint8_t>(l);
            s.grad = static_cast<std::uint8_t>(g);
            // A fixed seed makes the 2000 draws the same in every run, so the test cannot fail by
            // chance.
            s.RandSeed = 77;
            std::array<bool, 9> seen{};
            for (int i = 0; i < 2000; ++i) seen[static_cast<std::size_t>(zufall(s))] = true;
            // From 4 values at level 1, difficulty 0, to 8 at level 3, difficulty 2. The highest
            // draw is therefore 7, and 8, the black ball, never comes from zufall.
            const int n = 3 + l + g;
            for (int z = 0; z < 9; ++z) EXPECT_EQ(seen[static_cast<std::size_t>(z)], z < n) << l << g << z;
        }
}

TEST(Grund, ExampleSetUpOfVariantZeroLevelThreeHigh)
{
    RecordedGame p;
    p.startLevel(0, 3, 2);
    const auto& g = p.state.gitter;
    EXPECT_EQ(g[0], (Row{1, 2, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}));
    // Equal neighbours are allowed in the middle rows, as the 2, 2 here; the feed rows 0 and 11
    // have none.
    EXPECT_EQ(g[5], (Row{0, 2, 8, 2, 2, 8, 6, 4, 1, 8, 4, 4, 7}));
    EXPECT_EQ(g[6], (Row{2, 5, 7, 8, 7, 6, 5, 8, 4, 4, 8, 7, 4}));
    EXPECT_EQ(g[11], (Row{5, 6, 3, 5, 7, 6, 3, 2, 1, 6, 0, 3, 7}));
    for (int y : {1, 2, 3, 4, 7, 8, 9, 10})
        for (int i = 0; i < boardColumns; ++i) EXPECT_EQ(g[y][i], emptyCell);
}

TEST(Grund, BlackCellsDoNotChangeTheFollowingDraws)
{
    // Level 3 and the same draws without the black overwrite give the same feed rows.
    RecordedGame p;
    p.startLevel(1, 3, 1);
    GameState s;
    s.zuf = seedBase(1);
    s.level = 3;
    s.grad = 1;
    // Variant, level and difficulty must be those of startLevel above, and the seeding must come
    // after them, or the replayed draws part from the game's.
    fuerseed(s);
    Row r5{}, r6{};
    // The order matters: row 5 from left to right, then row 6, 26 draws in all. A black cell uses
    // up its draw too; if it were skipped, every later cell would shift.
    for (auto& v : r5) v = zufall(s);
    for (auto& v : r6) v = zufall(s);
    const auto& g = p.state.gitter;
    for (int i = 0; i < boardColumns; ++i) {
        const bool b5 = i == 2 || i == 5 || i == 9;
        const bool b6 = i == 3 || i == 7 || i == 10;
        EXPECT_EQ(g[5][i], b5 ? blackBall : r5[static_cast<std::size_t>(i)]);
        EXPECT_EQ(g[6][i], b6 ? blackBall : r6[static_cast<std::size_t>(i)]);
    }
    // The first cell has no left neighbour it must differ from, so the plain 27th draw can be
    // compared directly.
    EXPECT_EQ(g[0][0], zufall(s)); // the top feed row is drawn next
}

TEST(Grund, NoBlackBallsBelowLevelThree)
{
    for (int l : {1, 2}) {
        RecordedGame p;
        p.startLevel(0, l, 2);
        for (const auto& row : p.state.gitter)
            for (auto v : row) EXPECT_NE(v, blackBall);
    }
}

TEST(Grund, IdleBoardSeedsButDrawsNothing)
{
    RecordedGame p;
    p.startLevel(0, 3, 2);
    // With frei false, grund sets up the idle board. The log is cleared after the level start, so
    // it holds only what grund itself does.
    p.state.frei = false;
    p.stage.clear();
    p.game.grund(false);
    for (const auto& row : p.state.gitter)
        for (auto v : row) EXPECT_EQ(v, emptyCell);
    // This is the seed of variant 0, level 3 before any draw; a single draw would already have
    // moved it on.
    EXPECT_EQ(p.state.RandSeed, 1437);
    // Every cell shown empty, no feed ball drawn, no time set: the idle board.
    int white = 0;
    for (const auto& z : p.stage.log) {
        // Counts log entries, so one call covering several cells would leave the sum short.
        white += z.rfind("fillCellsWhite", 0) == 0;
        EXPECT_NE(z.rfind("drawBall", 0), 0u) << z;
        EXPECT_NE(z, "showLevelTime");
    }
    EXPECT_EQ(white, boardRows * boardColumns);
}

TEST(Grund, FeedRowsHaveNoEqualNeighboursEvenWithFourColours)
{
    // Level 1 at difficulty 0 has only four colours. With 24 neighbouring pairs in the two feed
    // rows, unchecked draws would almost surely put equal ones side by side.
    for (int v = 0; v < 3; ++v)
        for (int l = 1; l <= 3; ++l)
            for (int gr = 0; gr <= 2; ++gr) {
                RecordedGame p;
                p.startLevel(v, l, gr);
                for (int row : {0, azr})
                    for (int i = 1; i < boardColumns; ++i)
                        EXPECT_NE(p.state.gitter[row][i], p.state.gitter[row][i - 1]) << v << l << gr << row << i;
            }
}

TEST(Grund, PresentationOrderOfALevelStart)
{
    RecordedGame p;
    p.startLevel(0, 3, 2);
    const auto& log = p.stage.log;
    ASSERT_GE(log.size(), 10u);
    const std::vector<std::string> opening = {"stopTimer1",
                                              "showIdleControls",
                                              "setStripVisible top false",
                                              "setStripVisible bottom false",
                                              "prepareSlideIn",
                                              "setLauncherPicture top 0 fed",
                                              "setLauncherPicture bottom 0 fed",
                                              "setLauncherTop bottom 0 870"};
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(opening.size())), opening);
    EXPECT_EQ(log.back(), "showLevelTime");
    // The bottom bar is filled from the right.
    const auto unten = std::find(log.begin(), log.end(), "drawBallInSlideInBar bottom 12 7");
    ASSERT_NE(unten, log.end());
    // The bars are filled in pairs, top before bottom. The 4 and the 7 are the last cells of rows
    // 0 and 11 in the example set-up.
    EXPECT_EQ(*(unten - 1), "drawBallInSlideInBar top 12 4");
    // Black cells are shown black.
    EXPECT_NE(std::find(log.begin(), log.end(), "drawBall 5 2 8"), log.end());
    // This corner cell is painted white although the state holds a 7 there; that ball appears in
    // the slide-in bar instead.
    EXPECT_NE(std::find(log.begin(), log.end(), "fillCellsWhite 11 12 12"), log.end());
}

} // namespace
} // namespace rules::test
