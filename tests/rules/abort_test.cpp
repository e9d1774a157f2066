// A level reset while a shot waits (the start button aborts, or the time-up window closes):
// the shot gives up, deals nothing onto the idle board, keeps frei false and leaves the start
// points alone; no later release fires on the idle board. Tried at every wait of each shot.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_stage.h"

namespace rules::test {
namespace {

struct Fall {
    const char* name;
    Side side;
    int col;
    void (*vorbereiten)(GameState&);
};

// Test listings name the case, not the bytes of the table row.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

void nichts(GameState&) {}
void leereSpalteOben(GameState& s) { s.gitter[5][4] = s.gitter[6][4] = emptyCell; s.gitter[azr][4] = s.gitter[0][4]; }
void leereSpalteUnten(GameState& s) { s.gitter[5][4] = s.gitter[6][4] = emptyCell; s.gitter[0][4] = s.gitter[azr][4]; }
void letzteExplosion(GameState& s) { s.pkt = 5; }
void volleSpalte(GameState& s) { for (int y = 1; y < azr; ++y) s.gitter[y][3] = (s.gitter[0][3] + 1) % 8; }

const Fall faelle[] = {
    {"AboveStops", Side::top, 0, nichts},
    {"AboveExplodes", Side::top, 1, nichts},
    {"BelowStops", Side::bottom, 0, nichts},
    {"BelowExplodes", Side::bottom, 4, nichts},
    {"AboveDoubleRefill", Side::top, 4, leereSpalteOben},
    {"BelowDoubleRefill", Side::bottom, 4, leereSpalteUnten},
    {"LevelEnds", Side::top, 1, letzteExplosion},
    {"Refused", Side::top, 3, volleSpalte},
};

int wartenImLauf(const Fall& f) {
    Partie p;
    p.starte(0, 3, 2);
    f.vorbereiten(p.state);
    p.stage.warten = 0;
    p.schiesse(f.side, f.col);
    return p.stage.warten;
}

class Abbruch : public ::testing::TestWithParam<Fall> {};

TEST_P(Abbruch, ResetInsideAnyWaitLeavesAnIdleBoardThatCannotFire) {
    const Fall& f = GetParam();
    const int n = wartenImLauf(f);
    ASSERT_GT(n, 1);
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("reset at wait " + std::to_string(k) + " of " + std::to_string(n));
        Partie p;
        p.starte(0, 3, 2);
        f.vorbereiten(p.state);
        std::size_t abbruchBei = 0;
        p.stage.warten = 0;
        p.stage.beimWarten = [&](const std::string&) {
            if (p.stage.warten != k) return;
            p.brichAb();
            abbruchBei = p.stage.log.size();
        };
        p.schiesse(f.side, f.col);
        ASSERT_NE(abbruchBei, 0u);

        const GameState& s = p.state;
        for (const auto& zeile : s.gitter)
            for (auto v : zeile) ASSERT_EQ(v, emptyCell);
        EXPECT_FALSE(s.frei);
        EXPECT_FALSE(s.drine);
        EXPECT_FALSE(p.game.shotRunning());
        EXPECT_EQ(s.level, 3);
        EXPECT_EQ(s.pkt, 200);
        EXPECT_EQ(s.RandSeed, 1437); // seeded by the reset, nothing drawn after it
        for (auto z = p.stage.log.begin() + static_cast<long>(abbruchBei); z != p.stage.log.end(); ++z) {
            EXPECT_NE(z->rfind("drawBall", 0), 0u) << *z;
            EXPECT_NE(z->rfind("showStrip", 0), 0u) << *z;
            EXPECT_NE(z->rfind("showPoints", 0), 0u) << *z;
            EXPECT_NE(*z, "shotFinished");
            EXPECT_NE(*z, "coverWindow");
        }
        // Later releases on every launcher do nothing.
        p.stage.clear();
        for (int c = 0; c < boardColumns; ++c) {
            p.schiesse(Side::top, c);
            p.schiesse(Side::bottom, c);
        }
        EXPECT_EQ(std::count(p.stage.log.begin(), p.stage.log.end(), "playSound klick"), 0);
        for (const auto& zeile : s.gitter)
            for (auto v : zeile) ASSERT_EQ(v, emptyCell);
    }
}

TEST_P(Abbruch, NewLevelStartedInsideAWaitIsLeftAlone) {
    const Fall& f = GetParam();
    const int n = wartenImLauf(f);
    Partie frisch;
    frisch.starte(0, 3, 2);
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("restart at wait " + std::to_string(k));
        Partie p;
        p.starte(0, 3, 2);
        f.vorbereiten(p.state);
        p.stage.warten = 0;
        bool neu = false;
        p.stage.beimWarten = [&](const std::string&) {
            // Before the release has fired, a new level simply gets this release.
            if (p.stage.warten != k || !p.game.shotRunning()) return;
            p.brichAb();
            p.starte(0, 3, 2);
            neu = true;
        };
        p.schiesse(f.side, f.col);
        if (!neu) continue;
        EXPECT_EQ(p.state.gitter, frisch.state.gitter);
        EXPECT_EQ(p.state.RandSeed, frisch.state.RandSeed);
        EXPECT_EQ(p.state.pkt, 200);
        EXPECT_TRUE(p.state.frei);
        EXPECT_FALSE(p.game.shotRunning());
        // The new level plays on normally.
        p.stage.beimWarten = nullptr;
        p.schiesse(Side::top, 0);
        EXPECT_EQ(p.state.gitter[4][0], 1);
        EXPECT_EQ(p.state.pkt, 201);
    }
}

INSTANTIATE_TEST_SUITE_P(Schuesse, Abbruch, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Zeitablauf, ExpiryDuringAnExplosionIsLeftToTheShotsEnd) {
    // The clock's expiry inside an explosion only clears frei; the shot re-allows clicks and
    // tells the window it is done, so the window can announce the expiry then.
    Partie p;
    p.starte(0, 3, 2);
    p.stage.beimWarten = [&](const std::string& was) {
        if (was == "runEventsFor") p.state.frei = false;
    };
    p.schiesse(Side::top, 1);
    EXPECT_TRUE(p.state.frei);
    EXPECT_EQ(p.stage.log.back(), "shotFinished");
    EXPECT_EQ(p.state.pkt, 195);
}

TEST(Suche, ColumnWithoutBallsIsNotFoundAndNotShot) {
    Partie p;
    p.game.grund(false);
    for (int c = 0; c < boardColumns; ++c) {
        EXPECT_FALSE(p.game.findo(c).found);
        EXPECT_FALSE(p.game.findu(c).found);
    }
    // Even an armed mark left over from before the reset does not fire.
    p.state.frei = true;
    p.state.armed[0][3] = true;
    p.stage.clear();
    p.game.MouseUpO(3, MouseButton::left);
    EXPECT_EQ(std::count(p.stage.log.begin(), p.stage.log.end(), "playSound klick"), 0);
    p.game.vonoben(3);
    p.game.vonunten(3);
    for (const auto& zeile : p.state.gitter)
        for (auto v : zeile) EXPECT_EQ(v, emptyCell);
}

} // namespace
} // namespace rules::test
