// A level reset while a shot waits (the start button aborts, or the time-up window closes):
// the shot gives up, deals nothing onto the idle board, keeps frei false and leaves the start
// points alone; no later release fires on the idle board. Tried at every wait of each shot.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_stage.h"

namespace rules::test {
namespace {

struct WaitCase {
    const char* name;
    Side side;
    int col;
    void (*prepare)(GameState&);
};

// Test listings name the case, not the bytes of the table row.
void PrintTo(const WaitCase& f, std::ostream* os) { *os << f.name; }

void nothing(GameState&) {}
void emptyColumnAbove(GameState& s)
{
    s.gitter[5][4] = s.gitter[6][4] = emptyCell;
    s.gitter[azr][4] = s.gitter[0][4];
}
void emptyColumnBelow(GameState& s)
{
    s.gitter[5][4] = s.gitter[6][4] = emptyCell;
    s.gitter[0][4] = s.gitter[azr][4];
}
void lastExplosion(GameState& s) { s.pkt = 5; }
void fullColumn(GameState& s)
{
    for (int y = 1; y < azr; ++y) s.gitter[y][3] = (s.gitter[0][3] + 1) % 8;
}

const WaitCase waitCases[] = {
    {"AboveStops", Side::top, 0, nothing},
    {"AboveExplodes", Side::top, 1, nothing},
    {"BelowStops", Side::bottom, 0, nothing},
    {"BelowExplodes", Side::bottom, 4, nothing},
    {"AboveDoubleRefill", Side::top, 4, emptyColumnAbove},
    {"BelowDoubleRefill", Side::bottom, 4, emptyColumnBelow},
    {"LevelEnds", Side::top, 1, lastExplosion},
    {"Refused", Side::top, 3, fullColumn},
};

int waitsInPlay(const WaitCase& f)
{
    RecordedGame p;
    p.startLevel(0, 3, 2);
    f.prepare(p.state);
    p.stage.waits = 0;
    p.shoot(f.side, f.col);
    return p.stage.waits;
}

class ResetInWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ResetInWait, ResetInsideAnyWaitLeavesAnIdleBoardThatCannotFire)
{
    const WaitCase& f = GetParam();
    const int n = waitsInPlay(f);
    ASSERT_GT(n, 1);
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("reset at wait " + std::to_string(k) + " of " + std::to_string(n));
        RecordedGame p;
        p.startLevel(0, 3, 2);
        f.prepare(p.state);
        std::size_t resetAt = 0;
        p.stage.waits = 0;
        p.stage.onWait = [&](const std::string&) {
            if (p.stage.waits != k) return;
            p.abort();
            resetAt = p.stage.log.size();
        };
        p.shoot(f.side, f.col);
        ASSERT_NE(resetAt, 0u);

        const GameState& s = p.state;
        for (const auto& row : s.gitter)
            for (auto v : row) ASSERT_EQ(v, emptyCell);
        EXPECT_FALSE(s.frei);
        EXPECT_FALSE(s.drine);
        EXPECT_FALSE(p.game.shotRunning());
        EXPECT_EQ(s.level, 3);
        EXPECT_EQ(s.pkt, 200);
        EXPECT_EQ(s.RandSeed, 1437); // seeded by the reset, nothing drawn after it
        for (auto z = p.stage.log.begin() + static_cast<long>(resetAt); z != p.stage.log.end(); ++z) {
            EXPECT_NE(z->rfind("drawBall", 0), 0u) << *z;
            EXPECT_FALSE(z->rfind("setStripVisible", 0) == 0 && z->find(" true") != std::string::npos) << *z;
            EXPECT_NE(z->rfind("showPoints", 0), 0u) << *z;
            EXPECT_NE(*z, "shotFinished");
            EXPECT_NE(z->rfind("levelCleared", 0), 0u) << *z;
        }
        // Later releases on every launcher do nothing.
        p.stage.clear();
        for (int c = 0; c < boardColumns; ++c) {
            p.shoot(Side::top, c);
            p.shoot(Side::bottom, c);
        }
        EXPECT_EQ(std::count(p.stage.log.begin(), p.stage.log.end(), "sound klick 1"), 0);
        for (const auto& row : s.gitter)
            for (auto v : row) ASSERT_EQ(v, emptyCell);
    }
}

TEST_P(ResetInWait, NewLevelStartedInsideAWaitIsLeftAlone)
{
    const WaitCase& f = GetParam();
    const int n = waitsInPlay(f);
    RecordedGame fresh;
    fresh.startLevel(0, 3, 2);
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("restart at wait " + std::to_string(k));
        RecordedGame p;
        p.startLevel(0, 3, 2);
        f.prepare(p.state);
        p.stage.waits = 0;
        bool restarted = false;
        p.stage.onWait = [&](const std::string&) {
            // Before the release has fired, a new level simply gets this release.
            if (p.stage.waits != k || !p.game.shotRunning()) return;
            p.abort();
            p.startLevel(0, 3, 2);
            restarted = true;
        };
        p.shoot(f.side, f.col);
        if (!restarted) continue;
        EXPECT_EQ(p.state.gitter, fresh.state.gitter);
        EXPECT_EQ(p.state.RandSeed, fresh.state.RandSeed);
        EXPECT_EQ(p.state.pkt, 200);
        EXPECT_TRUE(p.state.frei);
        EXPECT_FALSE(p.game.shotRunning());
        // The new level plays on normally.
        p.stage.onWait = nullptr;
        p.shoot(Side::top, 0);
        EXPECT_EQ(p.state.gitter[4][0], 1);
        EXPECT_EQ(p.state.pkt, 201);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, ResetInWait, ::testing::ValuesIn(waitCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Expiry, ExpiryDuringAnExplosionIsLeftToTheShotsEnd)
{
    // The clock's expiry inside an explosion only clears frei; the shot re-allows clicks and
    // tells the window it is done, so the window can announce the expiry then.
    RecordedGame p;
    p.startLevel(0, 3, 2);
    p.stage.onWait = [&](const std::string& what) {
        if (what == "runEventsFor") p.state.frei = false;
    };
    p.shoot(Side::top, 1);
    EXPECT_TRUE(p.state.frei);
    EXPECT_EQ(p.stage.log.back(), "shotFinished");
    EXPECT_EQ(p.state.pkt, 195);
}

TEST(TargetSearch, ColumnWithoutBallsIsNotFoundAndNotShot)
{
    RecordedGame p;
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
    EXPECT_EQ(std::count(p.stage.log.begin(), p.stage.log.end(), "sound klick 1"), 0);
    p.game.vonoben(3);
    p.game.vonunten(3);
    for (const auto& row : p.state.gitter)
        for (auto v : row) EXPECT_EQ(v, emptyCell);
}

} // namespace
} // namespace rules::test
