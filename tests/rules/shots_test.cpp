// Shots from above and below, refused releases, explosions and the end of a level, from the
// example position (variant 0, level 3, difficulty high, 200 points, mu -1).
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_stage.h"

namespace rules::test {
namespace {

using Row = Cells<std::int32_t, boardColumns>;

// Plays shots through the game's own calls, with a recording stage in place of the window, then
// checks both the state left behind and the log of stage calls. The variant fixes the seed, so the
// tests can name exact cells, colours and points. A shot runs to its end inside fire or release,
// refill slides included, because the stage's waits return at once; checks can follow on the next
// line. Special positions are written straight into the grid before firing. Behind the expected
// points lie two steps from 200: a ball that stops adds 1, an explosion takes 5.
class ShotTest : public ::testing::Test {
protected:
    RecordedGame p;
    // Has to stay declared after p: members are initialised in declaration order, and this one
    // binds to a part of p.
    GameState& s = p.state;
    void SetUp() override
    {
        p.startLevel(0, 3, 2);
        ASSERT_EQ(s.pkt, 200);
        p.stage.clear();
    }
    // Matches a whole log entry, arguments included, among those recorded since the log was last
    // cleared.
    bool played(const std::string& what) const
    {
        return std::find(p.stage.log.begin(), p.stage.log.end(), what) != p.stage.log.end();
    }
};

struct ShotCase {
    const char* name;
    Side side;
    int col;
    // For a shot that stops this is the landing cell with the ball's colour; for an explosion it
    // is the cell of the ball that was hit, now empty.
    int row, value; // a cell to check afterwards
    int feed;       // the feed row that was refilled
    Row feedRow;
    std::int32_t pkt;
};

// Test listings name the case, not the bytes of the whole table row.
void PrintTo(const ShotCase& b, std::ostream* os) { *os << b.name; }

class ShotCases : public ShotTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotCases, BoardAndPointsAfterTheShot)
{
    const ShotCase& b = GetParam();
    Grid before = s.gitter;
    EXPECT_TRUE(p.game.wouldShoot(b.side, b.col));
    EXPECT_TRUE(p.game.fire(b.side, b.col));
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(b.row)][static_cast<std::size_t>(b.col)], b.value);
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(b.feed)], b.feedRow);
    EXPECT_EQ(s.pkt, b.pkt);
    EXPECT_TRUE(s.frei);
    EXPECT_FALSE(s.drine);
    EXPECT_FALSE(p.game.shotRunning());
    EXPECT_EQ(p.stage.shotsFinished, 1);
    // Only the shot's column and its feed row changed.
    const int other = b.feed == 0 ? azr : 0;
    // The opposite feed row stays as it was because these shots meet a ball in the field; a shot
    // through an empty column can change both rows.
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(other)], before[static_cast<std::size_t>(other)]);
    for (int y = 1; y < azr; ++y)
        for (int i = 0; i < boardColumns; ++i)
            if (i != b.col) {
                EXPECT_EQ(s.gitter[y][i], before[y][i]);
            }
    // Below 200 means that the shot exploded (195), above it that the ball stopped (201), so the
    // sound must be logged in just the first case.
    EXPECT_EQ(played("sound expl 1"), b.pkt < 200);
}

// The top row is dealt as 1 2 4 1 2 7 ... and refills from the left: after a shot at column 1 the
// 1 moves over to column 1 and a new 4 enters at column 0, giving 4 1 4 1 2 7. The bottom row
// refills from the right: after a shot at column 4, columns 0 to 3 keep 5 6 3 5, the rest move one
// place left and a new 6 enters at column 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotCases,
    ::testing::Values(
        ShotCase{"AboveColumn0Stops", Side::top, 0, 4, 1, 0, {4, 2, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 201},
        ShotCase{"AboveColumn1Explodes", Side::top, 1, 5, emptyCell, 0, {4, 1, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 195},
        ShotCase{
            "BelowColumn4Explodes", Side::bottom, 4, 6, emptyCell, azr, {5, 6, 3, 5, 6, 3, 2, 1, 6, 0, 3, 7, 6}, 195},
        ShotCase{"AboveColumn2MeetsBlack", Side::top, 2, 4, 4, 0, {4, 1, 2, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 201}),
    [](const auto& c) { return std::string(c.param.name); });

// The two balls close in on the pair in rows 5 and 6: the 1 from above meets the 0 and stops in
// row 4, the 5 from below meets the 2 and stops in row 7. Neither colour matches, so the pair
// stays and the points go from 200 to 202.
TEST_F(ShotTest, AboveThenBelowAtColumnZero)
{
    p.shoot(Side::top, 0);
    p.shoot(Side::bottom, 0);
    EXPECT_EQ(s.gitter[4][0], 1);
    EXPECT_EQ(s.gitter[7][0], 5);
    EXPECT_EQ(s.gitter[11], (Row{6, 3, 5, 7, 6, 3, 2, 1, 6, 0, 3, 7, 6}));
    EXPECT_EQ(s.mu, 6);
    EXPECT_EQ(s.pkt, 202);
    EXPECT_EQ(s.gitter[5][0], 0);
    EXPECT_EQ(s.gitter[6][0], 2);
}

// Each row is longest to refill when fired at the end away from where new balls enter: column 12
// above, column 0 below. The bottom row is copied after the first shot, so that its comparison
// covers the second shot alone.
TEST_F(ShotTest, EdgeColumnsShiftTheWholeFeedRow)
{
    const Row oben = s.gitter[0];
    p.shoot(Side::top, 12);
    for (int i = 1; i < boardColumns; ++i) EXPECT_EQ(s.gitter[0][i], oben[i - 1]);
    const Row unten = s.gitter[azr];
    p.shoot(Side::bottom, 0);
    for (int i = 0; i < boardColumns - 1; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i + 1]);
    EXPECT_EQ(s.gitter[azr][12], s.mu);
}

// A column whose field is empty: the shot meets the opposite feed ball.
class EmptyColumn : public ShotTest {
protected:
    static constexpr int w = 4;
    void SetUp() override
    {
        ShotTest::SetUp();
        // In the example position column 4 holds balls in rows 5 and 6 alone, so clearing these
        // two empties its field.
        s.gitter[5][w] = emptyCell;
        s.gitter[6][w] = emptyCell;
    }
};

TEST_F(EmptyColumn, SameColourFromAboveRefillsBothFeedRowsOwnFirst)
{
    // With equal colours at both ends the ball flies through the empty field and explodes against
    // the opposite feed ball, which leaves a gap in both feed rows.
    s.gitter[azr][w] = s.gitter[0][w];
    const Row oben = s.gitter[0], unten = s.gitter[azr];
    p.shoot(Side::top, w);
    EXPECT_EQ(s.pkt, 195);
    for (int i = 1; i <= w; ++i) EXPECT_EQ(s.gitter[0][i], oben[i - 1]);
    for (int i = w + 1; i < boardColumns; ++i) EXPECT_EQ(s.gitter[0][i], oben[i]);
    for (int i = 0; i < w; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i]);
    for (int i = w; i < boardColumns - 1; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i + 1]);
    EXPECT_EQ(s.gitter[azr][12], s.mu);
    for (int y = 1; y < azr; ++y) EXPECT_EQ(s.gitter[y][w], emptyCell);
    for (int row : {0, azr})
        for (auto v : s.gitter[row]) EXPECT_TRUE(v >= 0 && v <= 7);
    EXPECT_TRUE(s.frei);
    // The top strip slides first, then the bottom one; only the own row waits 100 ms.
    const auto& log = p.stage.log;
    const auto a = std::find(log.begin(), log.end(), "setStripVisible top true");
    const auto b = std::find(log.begin(), log.end(), "setStripVisible bottom true");
    ASSERT_NE(a, log.end());
    ASSERT_NE(b, log.end());
    EXPECT_LT(a, b);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sleep 100"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "runRefill 33"), 2);
    // The bottom row's refill: its strip in front, the row under it white, the slide, then the
    // events once before the row shows its balls.
    const auto raised = std::find(log.begin(), log.end(), "raiseBottomStrip");
    ASSERT_GE(log.end() - raised, 3);
    using Log = std::vector<std::string>;
    EXPECT_EQ(Log(raised, raised + 3), (Log{"raiseBottomStrip", "fillCellsWhite 11 4 12", "runRefill 33"}));
    // The strip rests at the left edge of its first column: column 0 lies at 13 and a column is 61
    // wide, so column 4 is at 13 + 4 * 61 = 257. Searching from the raised strip onwards keeps the
    // match within this refill.
    const auto rested = std::find(raised, log.end(), "setStripLeft bottom 257");
    ASSERT_NE(rested, log.end());
    EXPECT_EQ(*(rested - 1), "stopTimer1");
    EXPECT_EQ(*(rested + 1), "processEvents");
    EXPECT_EQ(*(rested + 2), "drawBall 11 4 6");
}

TEST_F(EmptyColumn, SameColourFromBelowRefillsBothFeedRowsOwnFirst)
{
    s.gitter[0][w] = s.gitter[azr][w];
    const Row oben = s.gitter[0], unten = s.gitter[azr];
    p.shoot(Side::bottom, w);
    EXPECT_EQ(s.pkt, 195);
    for (int i = w; i < boardColumns - 1; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i + 1]);
    for (int i = 1; i <= w; ++i) EXPECT_EQ(s.gitter[0][i], oben[i - 1]);
    for (int i = w + 1; i < boardColumns; ++i) EXPECT_EQ(s.gitter[0][i], oben[i]);
    for (int row : {0, azr})
        for (auto v : s.gitter[row]) EXPECT_TRUE(v >= 0 && v <= 7);
    const auto& log = p.stage.log;
    EXPECT_LT(std::find(log.begin(), log.end(), "setStripVisible bottom true"),
              std::find(log.begin(), log.end(), "setStripVisible top true"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "sleep 100"), 1);
}

TEST_F(EmptyColumn, DifferentColourStopsBesideTheOppositeFeedRow)
{
    ASSERT_NE(s.gitter[0][w], s.gitter[azr][w]);
    const std::int32_t fromAbove = s.gitter[0][w];
    p.shoot(Side::top, w);
    EXPECT_EQ(s.gitter[10][w], fromAbove);
    EXPECT_EQ(s.pkt, 201);

    // A second game is needed for the shot from below, as the first one now has a ball in row 10
    // and a refilled top row.
    RecordedGame q;
    q.startLevel(0, 3, 2);
    q.state.gitter[5][w] = q.state.gitter[6][w] = emptyCell;
    const std::int32_t fromBelow = q.state.gitter[azr][w];
    q.shoot(Side::bottom, w);
    EXPECT_EQ(q.state.gitter[1][w], fromBelow);
    EXPECT_EQ(q.state.pkt, 201);
}

TEST_F(ShotTest, ReleaseIntoAFullColumnIsRefused)
{
    // The fill must differ from the feed ball, since a ball of the same colour in the first row
    // would explode instead of being refused. One step on, modulo 8, gives another valid colour: 7
    // becomes 0.
    for (int y = 1; y < azr; ++y) s.gitter[y][3] = (s.gitter[0][3] + 1) % 8;
    for (int y = 1; y < azr; ++y) s.gitter[y][8] = (s.gitter[azr][8] + 1) % 8;
    const Grid before = s.gitter;
    const std::int32_t seed = s.RandSeed, mu = s.mu;
    EXPECT_TRUE(p.game.refused(Side::top, 3));
    EXPECT_FALSE(p.game.wouldShoot(Side::top, 3));
    EXPECT_FALSE(p.game.fire(Side::top, 3));
    EXPECT_FALSE(p.game.fire(Side::bottom, 8));
    EXPECT_EQ(s.gitter, before);
    EXPECT_EQ(s.RandSeed, seed);
    EXPECT_EQ(s.mu, mu);
    // A refused release still earns its point, one from each side here, although no ball is dealt
    // and the seed and mu stay put.
    EXPECT_EQ(s.pkt, 202);
    EXPECT_EQ(s.shots, 0) << "a refused release is no shot";
    EXPECT_TRUE(s.frei);
    // The pressed picture stays; sparks shown and hidden after 15 ms.
    const std::vector<std::string> ende = {"sound klick 1", "setLauncherTop bottom 8 870", "showPoints 202 15073279",
                                           "sleep 15",      "hideEffect sparks",           "shotFinished"};
    const auto& log = p.stage.log;
    ASSERT_GE(log.size(), ende.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(ende.size()), log.end()), ende);
    EXPECT_FALSE(played("setLauncherPicture top 3 fed"));
}

TEST_F(ShotTest, AHeldPressFiresOnlyAtItsRelease)
{
    const Grid before = s.gitter;
    p.game.press(Side::top, 1);
    EXPECT_TRUE(s.oben);
    EXPECT_TRUE(played("setLauncherPicture top 1 zus"));
    EXPECT_EQ(s.gitter, before);
    EXPECT_EQ(s.shots, 0);
    EXPECT_TRUE(p.game.release(Side::top, 1));
    EXPECT_FALSE(s.oben);
    EXPECT_EQ(s.pkt, 195); // column 1 explodes
    EXPECT_EQ(s.shots, 1);
    // A new board set-up counts from 0.
    p.game.grund(false);
    EXPECT_EQ(s.shots, 0);
}

TEST_F(ShotTest, ReleasesThatDoNotFire)
{
    // Other buttons do nothing at all.
    p.game.myMouseEnter(Side::top, 0);
    // Hovering first arms the launcher; without that the press would not be taken and oben would
    // stay false.
    p.game.MouseDownO(0, MouseButton::left);
    p.stage.clear();
    p.game.MouseUpO(0, MouseButton::right);
    EXPECT_TRUE(p.stage.log.empty());
    EXPECT_TRUE(s.oben);
    // A left release while frei is false only restores the pointer and clears the press.
    s.frei = false;
    const Grid before = s.gitter;
    p.game.MouseUpO(0, MouseButton::left);
    EXPECT_EQ(p.stage.log, (std::vector<std::string>{"setScreenCursor 0", "processEvents"}));
    EXPECT_FALSE(s.oben);
    EXPECT_FALSE(p.game.fire(Side::top, 1));
    EXPECT_EQ(s.gitter, before);
    // Not armed: no press, no shot, but sparks when a press was held.
    s.frei = true;
    p.game.MouseDownU(5, MouseButton::left); // not armed
    EXPECT_FALSE(s.unten);
    // Sets the held press by hand, because the unarmed launcher has just declined it. The release
    // must then show its sparks without moving a ball.
    s.unten = true;
    p.stage.clear();
    p.game.MouseUpU(5, MouseButton::left);
    EXPECT_EQ(p.stage.log,
              (std::vector<std::string>{"setScreenCursor 0", "showEffect sparks 288 840", "processEvents"}));
    EXPECT_EQ(s.gitter, before);
}

TEST_F(ShotTest, HoverArmsOnlyWhileFreiAndTheFeedCellHoldsABall)
{
    s.frei = false;
    p.game.myMouseEnter(Side::top, 2);
    EXPECT_FALSE(p.game.armed(Side::top, 2));
    EXPECT_EQ(p.stage.cursors[0][2], pointerDefault);
    s.frei = true;
    p.game.myMouseEnter(Side::bottom, 2);
    EXPECT_TRUE(p.game.armed(Side::bottom, 2));
    EXPECT_EQ(p.stage.cursors[1][2], pointerFinger);
    EXPECT_EQ(p.stage.log.back(), "Kursor");
    // An empty feed cell keeps the launcher from arming even though frei is true again.
    s.gitter[0][7] = emptyCell;
    p.game.myMouseEnter(Side::top, 7);
    EXPECT_FALSE(p.game.armed(Side::top, 7));
    EXPECT_EQ(p.stage.cursors[0][7], pointerDefault);
    // Moving with only the left button held leaves the launcher as it is.
    p.stage.clear();
    HeldInput left;
    left.left = true;
    p.game.myMouseMove(Side::top, 2, left);
    EXPECT_TRUE(p.stage.log.empty());
    left.shift = true;
    p.game.myMouseMove(Side::top, 2, left);
    EXPECT_TRUE(p.game.armed(Side::top, 2));
    p.stage.clear();
    p.game.myMouseLeave(Side::top, 2);
    EXPECT_EQ(p.stage.log, (std::vector<std::string>{"setLauncherPicture top 2 fed"}));
}

TEST_F(ShotTest, NoLauncherArmsPressesOrFiresWhileAShotRuns)
{
    int nested = 0;
    p.stage.onWait = [&](const std::string&) {
        // Waits before the shot counts as running are passed over. The flag is set before the
        // nested shots because their own waits can call this function again, which would otherwise
        // recurse.
        if (nested != 0 || !p.game.shotRunning()) return;
        nested = 1;
        EXPECT_FALSE(s.frei);
        const Grid before = s.gitter;
        p.shoot(Side::top, 6);
        p.shoot(Side::bottom, 6);
        EXPECT_EQ(s.gitter, before);
        EXPECT_EQ(p.stage.cursors[0][6], pointerDefault);
    };
    p.shoot(Side::top, 0);
    // One point and one finished shot show that the two nested attempts neither scored nor ended
    // the outer shot early.
    EXPECT_EQ(s.pkt, 201);
    EXPECT_EQ(p.stage.shotsFinished, 1);
}

// Forces an explosion on the next shot from above at column w.
void matchAbove(GameState& s, int w)
{
    int o = 1;
    while (o < azr && s.gitter[o][w] == emptyCell) ++o;
    // A black ball matches no colour, so it can't be recoloured into a target; the matching ball
    // goes in the cell above it. With black in row 5, o becomes 4. In an empty column o reaches
    // azr and drops to the last field row.
    if (o == azr || s.gitter[o][w] == blackBall) o -= 1; // put a ball just above the run
    s.gitter[o][w] = s.gitter[0][w];
}

struct Count {
    int extra;      // non-exploding shots first
    int explosions; // explosions that finish the level
};

class LevelEnd : public ShotTest, public ::testing::WithParamInterface<Count> {};

TEST_P(LevelEnd, ExplosionsNeededToFinish)
{
    const auto [extra, explosions] = GetParam();
    for (int k = 0; k < extra; ++k) {
        // Row 1 is emptied each time because the previous ball landed there, and a filled row 1
        // would have the next release refused or exploded. The ball in row 2 is given a colour
        // other than the current feed ball's, so the shot stops in row 1 for one point.
        s.gitter[1][12] = emptyCell;
        s.gitter[2][12] = (s.gitter[0][12] + 1) % 8;
        p.shoot(Side::top, 12);
    }
    ASSERT_EQ(s.pkt, 200 + extra);
    for (int k = 1; k <= explosions; ++k) {
        const int w = k % boardColumns;
        matchAbove(s, w);
        p.shoot(Side::top, w);
        if (k < explosions) {
            ASSERT_TRUE(s.frei) << k;
            ASSERT_GT(s.pkt, 0) << k;
        }
    }
    EXPECT_EQ(s.pkt, startPoints(2, 1)); // next level's start points
    EXPECT_EQ(s.level, 1);               // after level 3 comes 1
    EXPECT_FALSE(s.frei);
    EXPECT_FALSE(s.drine);
    for (const auto& row : s.gitter)
        for (auto v : row) EXPECT_EQ(v, emptyCell);
    EXPECT_TRUE(played("levelCleared 3"));
    // The explosion that ends the level does not report shotFinished, hence one less than the
    // shots fired.
    EXPECT_EQ(p.stage.shotsFinished, extra + explosions - 1);
}

// The count is the points divided by 5, rounded up: 200 needs 40, 201 needs 41, 205 still 41 and
// 206 needs 42, where the last explosion has a single point left to take.
INSTANTIATE_TEST_SUITE_P(Counts, LevelEnd, ::testing::Values(Count{0, 40}, Count{1, 41}, Count{5, 41}, Count{6, 42}));

TEST_F(ShotTest, LastPointsClampToZeroOrLeaveOne)
{
    // 6 - 5 leaves 1, and the level goes on. Later 3 - 5 would be -2, but 0 is shown and the level
    // ends.
    s.pkt = 6;
    p.shoot(Side::top, 1);
    EXPECT_EQ(s.pkt, 1);
    EXPECT_TRUE(s.frei);
    EXPECT_EQ(s.level, 3);
    s.pkt = 3;
    matchAbove(s, 5);
    p.stage.clear();
    p.shoot(Side::top, 5);
    EXPECT_EQ(s.level, 1);
    EXPECT_FALSE(s.frei);
    EXPECT_FALSE(played("showPoints -2 15073279"));
    EXPECT_TRUE(played("showPoints 0 15073279"));
}

TEST(LevelEnd, LevelsOneAndTwoEndAsThemselves)
{
    for (int l : {1, 2}) {
        RecordedGame p;
        p.startLevel(2, l, 0);
        // With 5 points left a single explosion reaches exactly 0. The event carries the level
        // that has just ended, while the state has already moved on to the next one by the time
        // fire returns.
        p.state.pkt = 5;
        matchAbove(p.state, 3);
        p.shoot(Side::top, 3);
        EXPECT_EQ(p.state.level, l + 1);
        EXPECT_EQ(std::count(p.stage.log.begin(), p.stage.log.end(), "levelCleared " + std::to_string(l)), 1);
    }
}

} // namespace
} // namespace rules::test
