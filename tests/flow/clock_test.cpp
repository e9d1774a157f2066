// The clock's texts, its tick with the expiry, and when it may run again.
#include <gtest/gtest.h>

#include "flow/clock.h"

namespace {

using flow::LevelOutcome;
using flow::Tick;

TEST(ClockText, CountdownAndElapsed)
{
    EXPECT_EQ(flow::countdownText(150), "02:30");
    EXPECT_EQ(flow::countdownText(270), "04:30");
    EXPECT_EQ(flow::countdownText(0), "00:00");
    EXPECT_EQ(flow::countdownText(59), "00:59");
    // Minutes do not roll over into hours: 6000 / 60 = 100, so the field widens to three digits.
    EXPECT_EQ(flow::countdownText(6000), "100:00");
    EXPECT_EQ(flow::elapsedText(0), "00:00:00");
    EXPECT_EQ(flow::elapsedText(3725), "01:02:05");
    EXPECT_EQ(flow::elapsedText(3600), "01:00:00");
    EXPECT_EQ(flow::elapsedText(100 * 3600 + 59), "100:00:59");
    // The largest 32-bit unsigned count: 1193046 hours take 4294965600 seconds, and the remaining
    // 1695 are 28 minutes 15 seconds.
    EXPECT_EQ(flow::elapsedText(4294967295u), "1193046:28:15");
}

// The clock's, the level run's and the rules' state the tick reads and writes.
struct Playing {
    flow::ClockState c;
    flow::LevelRun r;
    rules::GameState g;
};

// Sets up a level in play: lauf and frei on, no explosion. With zeitein the tick counts zeit down,
// without it diff goes up and zeit stays put. Fields not set here, such as diff, rely on their
// types' own defaults.
Playing playing(bool zeitein, std::int32_t zeit)
{
    Playing s;
    s.r.lauf = true;
    s.g.frei = true;
    s.c.zeitein = zeitein;
    s.c.zeit = zeit;
    return s;
}

TEST(ClockTick, CountdownExpiresOnTheTickThatShowsZero)
{
    auto s = playing(true, 270);
    LevelOutcome a;
    // 269 ticks take zeit from 270 to 1, so the next call is the one that reaches zero.
    for (int i = 1; i < 270; ++i) ASSERT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::counted) << i;
    EXPECT_EQ(s.c.zeit, 1);
    EXPECT_TRUE(s.g.frei);
    EXPECT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::expired);
    EXPECT_EQ(s.c.zeit, 0);
    EXPECT_FALSE(s.g.frei);
    EXPECT_TRUE(a.timeUp);
    // Whatever ticks after that counts nothing more.
    EXPECT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::idle);
    EXPECT_EQ(s.c.zeit, 0);
}

TEST(ClockTick, ElapsedClockNeverExpires)
{
    auto s = playing(false, 120);
    LevelOutcome a;
    // Runs far past the 120 in zeit, so a tick that wrongly heeded it in this mode would show.
    for (int i = 0; i < 3600; ++i) ASSERT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::counted);
    EXPECT_EQ(s.c.diff, 3600u);
    EXPECT_EQ(s.c.zeit, 120);
    EXPECT_TRUE(s.g.frei);
}

TEST(ClockTick, NothingCountsWithoutALevelInPlay)
{
    struct Case {
        const char* what;
        bool lauf;
        LevelOutcome a;
    };
    // The outcomes are filled by position, so reordering LevelOutcome's fields would silently
    // change these cases. The last two keep lauf on, leaving the outcome alone to block the tick.
    const Case cases[] = {
        {"idle board", false, {}},
        {"level-done window up", true, {true, false, false}},
        {"time already up", true, {false, true, false}},
    };
    for (const auto& f : cases) {
        for (bool zeitein : {false, true}) {
            auto s = playing(zeitein, 150);
            s.r.lauf = f.lauf;
            // The tick writes to its outcome, so each mode starts from a fresh copy.
            LevelOutcome a = f.a;
            EXPECT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::idle) << f.what;
            EXPECT_EQ(s.c.zeit, 150) << f.what;
            EXPECT_EQ(s.c.diff, 0u) << f.what;
            EXPECT_TRUE(s.g.frei) << f.what;
        }
    }
}

TEST(ClockTick, ExpiryDuringAnExplosionIsAnnouncedAfterTheShot)
{
    // One second is left, so the first tick reaches zero. With drine set, frei drops at once but
    // timeUp waits for afterShot.
    auto s = playing(true, 1);
    s.g.drine = true;
    LevelOutcome a;
    EXPECT_EQ(flow::clockTick(s.c, s.r, s.g, a), Tick::deferred);
    EXPECT_FALSE(s.g.frei);
    EXPECT_TRUE(a.expiryPending);
    EXPECT_FALSE(a.timeUp);

    // The shot re-allows launchers when it is over; the announcement takes them away again.
    s.g.drine = false;
    s.g.frei = true;
    // True means the pending expiry became timeUp in this call. The second call below finds
    // nothing pending and returns false, yet still clears frei because timeUp stays set.
    EXPECT_TRUE(flow::afterShot(s.r, s.g, a));
    EXPECT_FALSE(s.g.frei);
    EXPECT_TRUE(a.timeUp);
    EXPECT_FALSE(a.expiryPending);

    // A shot that still finishes under the time-up window leaves the launchers off.
    s.g.frei = true;
    EXPECT_FALSE(flow::afterShot(s.r, s.g, a));
    EXPECT_FALSE(s.g.frei);
}

TEST(ClockTick, AShotWithoutExpiryLeavesTheLaunchersOn)
{
    auto s = playing(true, 100);
    LevelOutcome a;
    EXPECT_FALSE(flow::afterShot(s.r, s.g, a));
    EXPECT_TRUE(s.g.frei);
}

TEST(ClockResume, NeedsTimeLeftAndALevelInPlay)
{
    struct Case {
        const char* what;
        bool lauf;
        std::int32_t zeitmerk;
        LevelOutcome a;
        bool resumes;
    };
    // zeitmerk must be above zero: 42 resumes, 0 and -1 do not. The last two rows have 150 left,
    // so only their outcome flag refuses.
    const Case cases[] = {
        {"playing, paused with time left", true, 42, {}, true},
        {"idle", false, 42, {}, false},
        {"paused by a title-bar button", true, -1, {}, false},
        {"paused at zero", true, 0, {}, false},
        {"level-done window up", true, 150, {true, false, false}, false},
        {"time up", true, 150, {false, true, false}, false},
    };
    for (const auto& f : cases) {
        Playing s;
        s.r.lauf = f.lauf;
        s.c.zeitmerk = f.zeitmerk;
        EXPECT_EQ(flow::clockMayResume(s.c, s.r, f.a), f.resumes) << f.what;
    }
}

} // namespace
