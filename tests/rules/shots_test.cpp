// Shots from above and below, refused releases, explosions and the end of a level, from the
// example position (variant 0, level 3, difficulty high, 200 points, mu -1).
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_stage.h"

namespace rules::test {
namespace {

using Zeile = std::array<std::int32_t, boardColumns>;

class Schuss : public ::testing::Test {
protected:
    Partie p;
    GameState& s = p.state;
    void SetUp() override {
        p.starte(0, 3, 2);
        ASSERT_EQ(s.pkt, 200);
        p.stage.clear();
    }
    bool gespielt(const std::string& was) const {
        return std::find(p.stage.log.begin(), p.stage.log.end(), was) != p.stage.log.end();
    }
};

struct Beispiel {
    const char* name;
    Side side;
    int col;
    int zeile, wert;   // a cell to check afterwards
    int feed;          // the feed row that was refilled
    Zeile feedZeile;
    std::int32_t pkt;
};

// Test listings name the case, not the bytes of the whole table row.
void PrintTo(const Beispiel& b, std::ostream* os) { *os << b.name; }

class SchussBeispiel : public Schuss, public ::testing::WithParamInterface<Beispiel> {};

TEST_P(SchussBeispiel, BoardAndPointsAfterTheShot) {
    const Beispiel& b = GetParam();
    Grid vorher = s.gitter;
    EXPECT_TRUE(p.game.wouldShoot(b.side, b.col));
    EXPECT_TRUE(p.game.fire(b.side, b.col));
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(b.zeile)][static_cast<std::size_t>(b.col)], b.wert);
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(b.feed)], b.feedZeile);
    EXPECT_EQ(s.pkt, b.pkt);
    EXPECT_TRUE(s.frei);
    EXPECT_FALSE(s.drine);
    EXPECT_FALSE(p.game.shotRunning());
    EXPECT_EQ(p.stage.schuesseFertig, 1);
    // Only the shot's column and its feed row changed.
    const int andere = b.feed == 0 ? azr : 0;
    EXPECT_EQ(s.gitter[static_cast<std::size_t>(andere)], vorher[static_cast<std::size_t>(andere)]);
    for (int y = 1; y < azr; ++y)
        for (int i = 0; i < boardColumns; ++i)
            if (i != b.col) {
                EXPECT_EQ(s.gitter[y][i], vorher[y][i]);
            }
    EXPECT_EQ(gespielt("playSound expl"), b.pkt < 200);
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, SchussBeispiel,
    ::testing::Values(
        Beispiel{"AboveColumn0Stops", Side::top, 0, 4, 1, 0, {4, 2, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 201},
        Beispiel{"AboveColumn1Explodes", Side::top, 1, 5, emptyCell, 0, {4, 1, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 195},
        Beispiel{"BelowColumn4Explodes", Side::bottom, 4, 6, emptyCell, azr, {5, 6, 3, 5, 6, 3, 2, 1, 6, 0, 3, 7, 6}, 195},
        Beispiel{"AboveColumn2MeetsBlack", Side::top, 2, 4, 4, 0, {4, 1, 2, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}, 201}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Schuss, AboveThenBelowAtColumnZero) {
    p.schiesse(Side::top, 0);
    p.schiesse(Side::bottom, 0);
    EXPECT_EQ(s.gitter[4][0], 1);
    EXPECT_EQ(s.gitter[7][0], 5);
    EXPECT_EQ(s.gitter[11], (Zeile{6, 3, 5, 7, 6, 3, 2, 1, 6, 0, 3, 7, 6}));
    EXPECT_EQ(s.mu, 6);
    EXPECT_EQ(s.pkt, 202);
    EXPECT_EQ(s.gitter[5][0], 0);
    EXPECT_EQ(s.gitter[6][0], 2);
}

TEST_F(Schuss, EdgeColumnsShiftTheWholeFeedRow) {
    const Zeile oben = s.gitter[0];
    p.schiesse(Side::top, 12);
    for (int i = 1; i < boardColumns; ++i) EXPECT_EQ(s.gitter[0][i], oben[i - 1]);
    const Zeile unten = s.gitter[azr];
    p.schiesse(Side::bottom, 0);
    for (int i = 0; i < boardColumns - 1; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i + 1]);
    EXPECT_EQ(s.gitter[azr][12], s.mu);
}

// A column whose field is empty: the shot meets the opposite feed ball.
class LeereSpalte : public Schuss {
protected:
    static constexpr int w = 4;
    void SetUp() override {
        Schuss::SetUp();
        s.gitter[5][w] = emptyCell;
        s.gitter[6][w] = emptyCell;
    }
};

TEST_F(LeereSpalte, SameColourFromAboveRefillsBothFeedRowsOwnFirst) {
    s.gitter[azr][w] = s.gitter[0][w];
    const Zeile oben = s.gitter[0], unten = s.gitter[azr];
    p.schiesse(Side::top, w);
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
    const auto a = std::find(log.begin(), log.end(), "showStrip top");
    const auto b = std::find(log.begin(), log.end(), "showStrip bottom");
    ASSERT_NE(a, log.end());
    ASSERT_NE(b, log.end());
    EXPECT_LT(a, b);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sleep 100"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "runEventsUntilTimer1Stops"), 2);
}

TEST_F(LeereSpalte, SameColourFromBelowRefillsBothFeedRowsOwnFirst) {
    s.gitter[0][w] = s.gitter[azr][w];
    const Zeile oben = s.gitter[0], unten = s.gitter[azr];
    p.schiesse(Side::bottom, w);
    EXPECT_EQ(s.pkt, 195);
    for (int i = w; i < boardColumns - 1; ++i) EXPECT_EQ(s.gitter[azr][i], unten[i + 1]);
    for (int i = 1; i <= w; ++i) EXPECT_EQ(s.gitter[0][i], oben[i - 1]);
    for (int i = w + 1; i < boardColumns; ++i) EXPECT_EQ(s.gitter[0][i], oben[i]);
    for (int row : {0, azr})
        for (auto v : s.gitter[row]) EXPECT_TRUE(v >= 0 && v <= 7);
    const auto& log = p.stage.log;
    EXPECT_LT(std::find(log.begin(), log.end(), "showStrip bottom"), std::find(log.begin(), log.end(), "showStrip top"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "sleep 100"), 1);
}

TEST_F(LeereSpalte, DifferentColourStopsBesideTheOppositeFeedRow) {
    ASSERT_NE(s.gitter[0][w], s.gitter[azr][w]);
    const std::int32_t vonOben = s.gitter[0][w];
    p.schiesse(Side::top, w);
    EXPECT_EQ(s.gitter[10][w], vonOben);
    EXPECT_EQ(s.pkt, 201);

    Partie q;
    q.starte(0, 3, 2);
    q.state.gitter[5][w] = q.state.gitter[6][w] = emptyCell;
    const std::int32_t vonUnten = q.state.gitter[azr][w];
    q.schiesse(Side::bottom, w);
    EXPECT_EQ(q.state.gitter[1][w], vonUnten);
    EXPECT_EQ(q.state.pkt, 201);
}

TEST_F(Schuss, ReleaseIntoAFullColumnIsRefused) {
    for (int y = 1; y < azr; ++y) s.gitter[y][3] = (s.gitter[0][3] + 1) % 8;
    for (int y = 1; y < azr; ++y) s.gitter[y][8] = (s.gitter[azr][8] + 1) % 8;
    const Grid vorher = s.gitter;
    const std::int32_t seed = s.RandSeed, mu = s.mu;
    EXPECT_TRUE(p.game.refused(Side::top, 3));
    EXPECT_FALSE(p.game.wouldShoot(Side::top, 3));
    EXPECT_FALSE(p.game.fire(Side::top, 3));
    EXPECT_FALSE(p.game.fire(Side::bottom, 8));
    EXPECT_EQ(s.gitter, vorher);
    EXPECT_EQ(s.RandSeed, seed);
    EXPECT_EQ(s.mu, mu);
    EXPECT_EQ(s.pkt, 202);
    EXPECT_TRUE(s.frei);
    // The pressed picture stays; sparks shown and hidden after 15 ms.
    const std::vector<std::string> ende = {"playSound klick", "setLauncherTop bottom 8 870", "showPoints 202 15073279",
                                           "sleep 15", "hideSparks", "shotFinished"};
    const auto& log = p.stage.log;
    ASSERT_GE(log.size(), ende.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(ende.size()), log.end()), ende);
    EXPECT_FALSE(gespielt("setLauncherPicture top 3 fed"));
}

TEST_F(Schuss, AHeldPressFiresOnlyAtItsRelease) {
    const Grid vorher = s.gitter;
    p.game.press(Side::top, 1);
    EXPECT_TRUE(s.oben);
    EXPECT_TRUE(gespielt("setLauncherPicture top 1 zus"));
    EXPECT_EQ(s.gitter, vorher);
    EXPECT_TRUE(p.game.release(Side::top, 1));
    EXPECT_FALSE(s.oben);
    EXPECT_EQ(s.pkt, 195); // column 1 explodes
}

TEST_F(Schuss, ReleasesThatDoNotFire) {
    // Other buttons do nothing at all.
    p.game.myMouseEnter(Side::top, 0);
    p.game.MouseDownO(0, MouseButton::left);
    p.stage.clear();
    p.game.MouseUpO(0, MouseButton::right);
    EXPECT_TRUE(p.stage.log.empty());
    EXPECT_TRUE(s.oben);
    // A left release while frei is false only restores the pointer and clears the press.
    s.frei = false;
    const Grid vorher = s.gitter;
    p.game.MouseUpO(0, MouseButton::left);
    EXPECT_EQ(p.stage.log, (std::vector<std::string>{"setScreenCursor 0", "processEvents"}));
    EXPECT_FALSE(s.oben);
    EXPECT_FALSE(p.game.fire(Side::top, 1));
    EXPECT_EQ(s.gitter, vorher);
    // Not armed: no press, no shot, but sparks when a press was held.
    s.frei = true;
    p.game.MouseDownU(5, MouseButton::left); // not armed
    EXPECT_FALSE(s.unten);
    s.unten = true;
    p.stage.clear();
    p.game.MouseUpU(5, MouseButton::left);
    EXPECT_EQ(p.stage.log, (std::vector<std::string>{"setScreenCursor 0", "showSparks 288 840", "processEvents"}));
    EXPECT_EQ(s.gitter, vorher);
}

TEST_F(Schuss, HoverArmsOnlyWhileFreiAndTheFeedCellHoldsABall) {
    s.frei = false;
    p.game.myMouseEnter(Side::top, 2);
    EXPECT_FALSE(p.game.armed(Side::top, 2));
    EXPECT_EQ(p.stage.zeiger[0][2], pointerDefault);
    s.frei = true;
    p.game.myMouseEnter(Side::bottom, 2);
    EXPECT_TRUE(p.game.armed(Side::bottom, 2));
    EXPECT_EQ(p.stage.zeiger[1][2], pointerFinger);
    EXPECT_EQ(p.stage.log.back(), "refreshHover");
    s.gitter[0][7] = emptyCell;
    p.game.myMouseEnter(Side::top, 7);
    EXPECT_FALSE(p.game.armed(Side::top, 7));
    EXPECT_EQ(p.stage.zeiger[0][7], pointerDefault);
    // Moving with only the left button held leaves the launcher as it is.
    p.stage.clear();
    HeldInput links;
    links.left = true;
    p.game.myMouseMove(Side::top, 2, links);
    EXPECT_TRUE(p.stage.log.empty());
    links.shift = true;
    p.game.myMouseMove(Side::top, 2, links);
    EXPECT_TRUE(p.game.armed(Side::top, 2));
    p.stage.clear();
    p.game.myMouseLeave(Side::top, 2);
    EXPECT_EQ(p.stage.log, (std::vector<std::string>{"setLauncherPicture top 2 fed"}));
}

TEST_F(Schuss, NoLauncherArmsPressesOrFiresWhileAShotRuns) {
    int innen = 0;
    p.stage.beimWarten = [&](const std::string&) {
        if (innen != 0 || !p.game.shotRunning()) return;
        innen = 1;
        EXPECT_FALSE(s.frei);
        const Grid vorher = s.gitter;
        p.schiesse(Side::top, 6);
        p.schiesse(Side::bottom, 6);
        EXPECT_EQ(s.gitter, vorher);
        EXPECT_EQ(p.stage.zeiger[0][6], pointerDefault);
    };
    p.schiesse(Side::top, 0);
    EXPECT_EQ(s.pkt, 201);
    EXPECT_EQ(p.stage.schuesseFertig, 1);
}

// Forces an explosion on the next shot from above at column w.
void passend(GameState& s, int w) {
    int o = 1;
    while (o < azr && s.gitter[o][w] == emptyCell) ++o;
    if (o == azr || s.gitter[o][w] == schwarz) o -= 1; // put a ball just above the run
    s.gitter[o][w] = s.gitter[0][w];
}

struct Zaehlung {
    int zusatz;      // non-exploding shots first
    int explosionen; // explosions that finish the level
};

class LevelEnde : public Schuss, public ::testing::WithParamInterface<Zaehlung> {};

TEST_P(LevelEnde, ExplosionsNeededToFinish) {
    const auto [zusatz, explosionen] = GetParam();
    for (int k = 0; k < zusatz; ++k) {
        s.gitter[1][12] = emptyCell;
        s.gitter[2][12] = (s.gitter[0][12] + 1) % 8;
        p.schiesse(Side::top, 12);
    }
    ASSERT_EQ(s.pkt, 200 + zusatz);
    for (int k = 1; k <= explosionen; ++k) {
        const int w = k % boardColumns;
        passend(s, w);
        p.schiesse(Side::top, w);
        if (k < explosionen) {
            ASSERT_TRUE(s.frei) << k;
            ASSERT_GT(s.pkt, 0) << k;
        }
    }
    EXPECT_EQ(s.pkt, startPoints(2, 1)); // next level's start points
    EXPECT_EQ(s.level, 1);               // after level 3 comes 1
    EXPECT_FALSE(s.frei);
    EXPECT_FALSE(s.drine);
    for (const auto& zeile : s.gitter)
        for (auto v : zeile) EXPECT_EQ(v, emptyCell);
    EXPECT_TRUE(gespielt("playSound app"));
    EXPECT_TRUE(gespielt("prepareLevelDoneWindow 3"));
    EXPECT_EQ(p.stage.schuesseFertig, zusatz + explosionen - 1);
}

INSTANTIATE_TEST_SUITE_P(Zaehlungen, LevelEnde,
                         ::testing::Values(Zaehlung{0, 40}, Zaehlung{1, 41}, Zaehlung{5, 41}, Zaehlung{6, 42}));

TEST_F(Schuss, LastPointsClampToZeroOrLeaveOne) {
    s.pkt = 6;
    p.schiesse(Side::top, 1);
    EXPECT_EQ(s.pkt, 1);
    EXPECT_TRUE(s.frei);
    EXPECT_EQ(s.level, 3);
    s.pkt = 3;
    passend(s, 5);
    p.stage.clear();
    p.schiesse(Side::top, 5);
    EXPECT_EQ(s.level, 1);
    EXPECT_FALSE(s.frei);
    EXPECT_FALSE(gespielt("showPoints -2 15073279"));
    EXPECT_TRUE(gespielt("showPoints 0 15073279"));
}

TEST(LevelEndeSound, LevelsOneAndTwoPlayLev) {
    for (int l : {1, 2}) {
        Partie p;
        p.starte(2, l, 0);
        p.state.pkt = 5;
        passend(p.state, 3);
        p.schiesse(Side::top, 3);
        EXPECT_EQ(p.state.level, l + 1);
        EXPECT_NE(std::find(p.stage.log.begin(), p.stage.log.end(), "playSound lev"), p.stage.log.end());
        EXPECT_EQ(std::find(p.stage.log.begin(), p.stage.log.end(), "playSound app"), p.stage.log.end());
    }
}

} // namespace
} // namespace rules::test
