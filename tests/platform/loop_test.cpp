// The event loop on the headless backend: timer rules, re-entrant pumping, waits that do not
// spin, and the sound, document and pointer records a game test relies on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/timer.h"

using namespace platform;

namespace {

// Drives timers, waits, sounds and window events against a simulated clock, so each expected time
// is an exact number. The fixture's clock starts at 1000 and moves only when a test runs the host,
// waits, sleeps or plays a sound synchronously. Timer handlers note the time or count calls, and
// the tests compare those notes with the schedule. The host is declared before the application
// because the application is built on it and must be destroyed first.
struct Loop : ::testing::Test {
    HeadlessHost host{{800, 600}, 1000};
    Application app{host};
};

} // namespace

TEST_F(Loop, FirstTickOneIntervalAfterTheStartThenEveryInterval)
{
    Timer t;
    std::vector<std::uint32_t> ticks;
    t.onTimer = [&] { ticks.push_back(host.now()); };
    t.setInterval(25);
    // The clock stands at 1024 afterwards, one short of the first deadline; the next 80 take it to
    // 1104, past four deadlines but short of 1125.
    host.runFor(app, 24);
    EXPECT_TRUE(ticks.empty());
    host.runFor(app, 80);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1025, 1050, 1075, 1100}));
    t.setInterval(0);
    EXPECT_FALSE(t.running());
    host.runFor(app, 100);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(Loop, SameIntervalNeitherRestartsNorDelaysANewOneRestarts)
{
    Timer t;
    std::vector<std::uint32_t> ticks;
    t.onTimer = [&] { ticks.push_back(host.now()); };
    t.setInterval(100);
    host.runFor(app, 60);
    t.setInterval(100); // same: keeps its phase
    // From 1060 to 1110. Had the second call restarted the timer, its first tick would be due at
    // 1160 and the list would still be empty.
    host.runFor(app, 50);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1100}));
    t.setInterval(40); // new: one full interval from now
    host.runFor(app, 45);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1100, 1150}));
}

TEST_F(Loop, SwappedHandlerAndStopFromInsideATick)
{
    Timer t;
    std::vector<int> seen;
    std::function<void()> second = [&] {
        seen.push_back(2);
        t.setInterval(0);
    };
    t.onTimer = [&] {
        seen.push_back(1);
        // Assigning a new handler replaces the function object that is being called, so nothing
        // captured is used after this line.
        t.onTimer = second; // the running handler replaces itself
    };
    t.setInterval(10);
    host.runFor(app, 100);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(Loop, AHandlerPumpsWhileTimersTickInsideIt)
{
    Timer slow, fast;
    int slowTicks = 0, fastTicks = 0, fastDuringSlow = 0;
    fast.onTimer = [&] { ++fastTicks; };
    slow.onTimer = [&] {
        ++slowTicks;
        const int before = fastTicks;
        // Entered at 1030, this wait sees the fast ticks from 1040 to 1130, which are ten. An
        // eleventh is counted if the fast tick due at 1030 itself is delivered in here.
        app.waitUntilTick(host.now() + 100); // the slow timer does not tick again in here
        fastDuringSlow = fastTicks - before;
        slow.setInterval(0);
    };
    fast.setInterval(10);
    slow.setInterval(30);
    host.runFor(app, 300);
    EXPECT_EQ(slowTicks, 1);
    EXPECT_GE(fastDuringSlow, 10);
    EXPECT_LE(fastDuringSlow, 11);
}

TEST_F(Loop, WaitsBlockUntilTheNextDeadlineAndNeverSpin)
{
    Timer t;
    int ticks = 0;
    t.onTimer = [&] {
        // Ticks fall at 1040, 1080 and 1120; the third stops the timer, which ends the wait below
        // at 1120.
        if (++ticks == 3) t.setInterval(0);
    };
    t.setInterval(40);
    app.waitUntil([&] { return !t.running(); }); // until the timer stopped itself
    EXPECT_EQ(host.now(), 1120u);
    app.waitUntilTick(1500);
    EXPECT_EQ(host.now(), 1501u); // one jump, passed the tick
    // Nothing left to wait for: the headless host says so instead of hanging.
    EXPECT_THROW(app.waitUntil([] { return false; }), HeadlessStalled);
}

TEST_F(Loop, SleepBlocksWithoutHandling)
{
    Timer t;
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.setInterval(10);
    app.sleep(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(host.now(), 1100u);
    // Ten deadlines passed during the sleep, but missed ticks are merged into one.
    app.processMessages(); // late: ticks once, not ten times
    EXPECT_EQ(ticks, 1);
}

TEST_F(Loop, SoundsDocumentsAndApplicationEvents)
{
    static const std::uint8_t wave[] = {'R', 'I', 'F',  'F',  36 + 8, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                                        'm', 't', ' ',  16,   0,      0, 0, 1, 0,   1,   0,   0x40, 0x1F,
                                        0,   0,   0x40, 0x1F, 0,      0, 1, 0, 8,   0,   'd', 'a',  't',
                                        'a', 8,   0,    0,    0,      0, 0, 0, 0,   0,   0,   0,    0};
    // 8 bytes at 8000 bytes per second: 1 ms.
    static const Resource table[] = {{ResourceType::Wave, "TESTWAVE", wave}};
    addResources(table);
    // Lookup ignores case, while the record keeps the name as it was asked for. Being synchronous,
    // the call moves the clock from 1000 to 1001.
    app.playSound("testwave", true);
    app.playSound("nothing", false); // unknown: skipped
    app.stopSound();
    ASSERT_EQ(host.sounds().size(), 1u);
    EXPECT_EQ(host.sounds()[0].name, "testwave");
    EXPECT_TRUE(host.sounds()[0].synchronous);
    EXPECT_EQ(host.now(), 1001u);
    EXPECT_EQ(host.stopRequests().size(), 1u);

    EXPECT_FALSE(app.openDocument("/nonexistent/KT_INFO.pdf"));
    host.setOpenDocumentResult([](const std::string&) { return true; });
    EXPECT_TRUE(app.openDocument("/x.pdf"));
    // The refused attempt is recorded too, hence two entries.
    EXPECT_EQ(host.documentsOpened().size(), 2u);

    std::vector<std::string> events;
    app.onDeactivate = [&] { events.push_back("deactivate"); };
    app.onActivate = [&] { events.push_back("activate"); };
    app.onRestore = [&] { events.push_back("restore"); };
    host.appDeactivate();
    host.appActivate(1050);
    host.runFor(app, 100);
    app.minimize();
    EXPECT_TRUE(app.minimized());
    host.restore(host.now() + 10);
    host.runFor(app, 20);
    EXPECT_FALSE(app.minimized());
    // Minimizing accounts for the second deactivate, and a restore is reported before the
    // activation that comes with it.
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate", "deactivate", "restore", "activate"}));
}
