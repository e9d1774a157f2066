// Playing levels through the real main window: start and slide-in, shots that explode and
// that land, a cleared level, a time-up, aborts in the middle of things.
#include "lifecycle_fixture.h"

namespace windowtest {
namespace {

using Play = GameTest;

// The slide is forty timer steps of 25 ms, a second in all. run.lauf turns true at once, but los
// and frei follow only when the last step is done, and the level clock starts with them, so the
// slide costs no level time.
TEST_F(Play, StartSlidesTheFeedRowsInOverFortySteps)
{
    const int startLeft = ui->lifecycle.start->left(), startTop = ui->lifecycle.start->top();
    click(*ui->lifecycle.start);
    EXPECT_EQ(ui->lifecycle.start->left(), startLeft);
    EXPECT_EQ(ui->lifecycle.start->top(), startTop);
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_FALSE(ui->run.los);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_EQ(countOf("einf"), 1);
    EXPECT_EQ(ui->lifecycle.start->hint(), "Level abbrechen");
    EXPECT_EQ(ui->options.zahl->cursor(), window::pointerCur4);
    EXPECT_EQ(ui->options.Label9->hint(), "");
    // The middle rows are there at once, the feed rows only after the slide.
    for (int c = 0; c < rules::boardColumns; ++c) {
        EXPECT_NE(ui->state.gitter[5][c], rules::emptyCell);
        EXPECT_NE(ui->state.gitter[0][c], rules::emptyCell);
    }
    EXPECT_EQ(ui->board.schiebero->left(), ui->board.hig->left() - rules::boardWidth);
    EXPECT_TRUE(ui->board.schiebero->visible());

    // Launcher clicks are ignored during the slide.
    shootAbove(0);
    EXPECT_EQ(countOf("klick"), 0);

    // Stops just before the fortieth step: the strip lacks its last 13 pixels and the clock
    // stands. The next 25 ms bring the final step.
    run(39 * 25 - 2);
    EXPECT_FALSE(ui->run.los);
    EXPECT_EQ(ui->board.schiebero->left(), ui->board.hig->left() - 13);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    run(25);
    EXPECT_TRUE(ui->run.los);
    EXPECT_TRUE(ui->state.frei);
    EXPECT_FALSE(ui->board.schiebero->visible());
    EXPECT_FALSE(ui->board.schieberu->visible());
    EXPECT_EQ(ui->board.schiebero->left(), ui->board.hig->left());
    EXPECT_EQ(ui->board.schieberu->left(), ui->board.hig->left());
    EXPECT_EQ(ui->board.Timer1.interval(), 0u);
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
}

TEST_F(Play, ShotsThatExplodeAndThatLand)
{
    startLevel();
    const int pkt = ui->state.pkt;

    const int lands = columnAbove(false);
    ASSERT_GE(lands, 0);
    const int colour = ui->state.gitter[0][lands];
    // findo gives in o the row the ball would hit, and a ball that lands stops one row before it.
    // Colour and target are read before the shot, since the shot changes the grid and a new ball
    // is dealt into row 0.
    const int target = ui->game.findo(lands).o - 1;
    shootAbove(lands);
    waitForShotEnd();
    EXPECT_EQ(ui->state.pkt, pkt + 1);
    EXPECT_EQ(ui->state.gitter[target][lands], colour);
    EXPECT_EQ(countOf("klick"), 1);
    EXPECT_EQ(countOf("expl"), 0);
    EXPECT_NE(ui->state.gitter[0][lands], rules::emptyCell) << "a new ball is dealt";

    // Searched anew, because the landed ball may have changed what a column hits.
    const int exploding = columnAbove(true);
    ASSERT_GE(exploding, 0);
    const int hitRow = ui->game.findo(exploding).o;
    const std::uint32_t t0 = host.now();
    shootAbove(exploding);
    waitForShotEnd();
    EXPECT_GE(host.now() - t0, 1100u) << "the explosion is shown for 1.1 s";
    EXPECT_FALSE(ui->state.drine);
    // The points are those still to clear: the landing adds one and the explosion takes five, so
    // the level stands four below its start.
    EXPECT_EQ(ui->state.pkt, pkt + 1 - 5);
    EXPECT_EQ(ui->state.gitter[hitRow][exploding], rules::emptyCell);
    EXPECT_EQ(countOf("expl"), 1);
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
}

TEST_F(Play, ClearedLevelShowsItsWindowAndOffersTheNext)
{
    startLevel();
    // One explosion takes five points and only three are left: the level must also count as
    // cleared when an explosion takes more than remains.
    ASSERT_NO_FATAL_FAILURE(clearLevelWithOneExplosion(3));
    run(100);

    EXPECT_EQ(ui->state.pkt, rules::startPoints(0, 2));
    EXPECT_EQ(countOf("lev"), 1);
    EXPECT_EQ(countOf("app"), 0);
    EXPECT_EQ(form2().Label1->caption(), "Level 1 geschafft");
    EXPECT_EQ(form2().Label2->caption(), "Level 1 geschafft");
    EXPECT_EQ(form2().Label4->font().color, 0x00000000u);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    // The cover carries the tint of the level just played ($006680FF: red strongest).
    const platform::Color p = ui->cover.grau->picture().pixel(400, 500);
    // In $006680FF red is 255, green 128 and blue 102. Only this order of the channels is
    // compared, not their values, since the tint is mixed into the covered picture.
    EXPECT_GT(platform::redOf(p), platform::greenOf(p));
    EXPECT_GT(platform::greenOf(p), platform::blueOf(p));
    // Still a running level until the window is closed, but the board is idle already.
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_TRUE(boardEmpty());
    EXPECT_EQ(ui->state.level, 2);
    EXPECT_NE(settingsFileText().find("Level=2\r\n"), std::string::npos);
    // The digit shows 2 in yellow.
    EXPECT_TRUE(hasColour(ui->options.zahl->picture(), 0x0000FFFFu));

    // Nothing on the main window can be used under the cover.
    click(*ui->lifecycle.start);
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_EQ(countOf("einf"), 1);

    // Close it: idle with level 2 offered, and the digit pulses.
    click(form2().aus());
    EXPECT_FALSE(form2().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_EQ(ui->lifecycle.start->hint(), "Level starten");
    EXPECT_EQ(ui->options.zahl->cursor(), rules::pointerFinger);
    EXPECT_EQ(ui->options.Timer2.interval(), 10u);
    const int left = ui->options.zahl->left(), top = ui->options.zahl->top();
    run(16 * 10);
    // Sixteen ticks of 10 ms widen the digit from 32 to 64, two pixels each, while its left edge
    // goes back by 16, so its centre stays put. After 128 more ticks the pulse has stopped itself
    // and restored size and place.
    EXPECT_EQ(ui->options.zahl->width(), 64);
    EXPECT_EQ(ui->options.zahl->left(), left - 16);
    EXPECT_EQ(ui->options.zahl->top(), top);
    run(128 * 10);
    EXPECT_EQ(ui->options.Timer2.interval(), 0u);
    EXPECT_EQ(ui->options.zahl->width(), 32);
    EXPECT_EQ(ui->options.zahl->height(), 32);
    EXPECT_EQ(ui->options.zahl->left(), left);
}

class PlayLevel3 : public GameTest {
public:
    // SetUp builds the window from these lines and runs after the constructor; set in the test's
    // body they would come too late.
    PlayLevel3() { settingsBefore = {"Level=3"}; }
};

TEST_F(PlayLevel3, ClearingTheLastLevelIsRedAndStartsOver)
{
    startLevel();
    clearLevelWithOneExplosion();
    if (HasFatalFailure()) return;
    EXPECT_EQ(countOf("app"), 1);
    EXPECT_EQ(form2().Label1->caption(), "Level 3 geschafft");
    EXPECT_EQ(form2().Label4->font().color, 0x000000FFu);
    EXPECT_EQ(ui->state.level, 1);
    EXPECT_NE(settingsFileText().find("Level=1\r\n"), std::string::npos);
    EXPECT_TRUE(hasColour(ui->options.zahl->picture(), 0x0000FF00u));
}

using PlayTimed = TimedGameTest;

TEST_F(PlayTimed, TimeUpWaitsThenCoversAndOffersTheSameLevel)
{
    EXPECT_TRUE(ui->clock.Label12->visible());
    EXPECT_EQ(ui->clock.Label12->caption(), "02:00");
    startLevel();
    const std::uint32_t endTime = host.now() + 120 * 1000; // the 120th tick
    run(1000);
    EXPECT_EQ(ui->clock.Label12->caption(), "01:59");
    // Inside the 200 ms after the expiry sound: a launcher click, and a look at the window.
    const int w = columnAbove(true) >= 0 ? columnAbove(true) : 0;
    clickAt(*ui->board.federo[static_cast<std::size_t>(w)], endTime + 50);
    // Both start as true, so a probe that never fires fails the test instead of passing it.
    bool covered = true, window = true;
    std::string text;
    platform::Timer probe;
    // The probe looks into the wait from within: it fires during the handler's 200 ms, while
    // runUntil has not yet returned to the test, and stops itself at its first call.
    probe.onTimer = [&] {
        probe.setInterval(0);
        covered = ui->cover.Panel1->visible();
        window = form4().visible();
        text = ui->clock.Label12->caption();
    };
    // The interval counts from now, one second into the level: 120000 + 150 - 1000 = 119150 ms.
    // That is 150 ms after the expiry, before the 200 ms wait is over.
    probe.setInterval(endTime + 150 - host.now());
    ASSERT_TRUE(runUntil([&] { return form4().visible(); }, 130000));
    EXPECT_FALSE(covered);
    EXPECT_FALSE(window);
    EXPECT_EQ(text, "00:00");
    EXPECT_EQ(countOf("klick"), 0) << "launcher clicks are ignored";
    ASSERT_EQ(countOf("zeit"), 1);
    EXPECT_EQ(host.sounds().back().tick, endTime);
    EXPECT_GT(host.now(), endTime + 200);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    EXPECT_TRUE(coverIsPlainGrey());
    EXPECT_TRUE(ui->run.lauf);

    host.clearSounds();
    click(form4().aus());
    EXPECT_FALSE(form4().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_EQ(ui->state.level, 1);
    EXPECT_EQ(ui->clock.Label12->caption(), "02:00");
    EXPECT_TRUE(boardEmpty());
    // Only the close button's own sound, played to its end.
    ASSERT_EQ(host.sounds().size(), 1u);
    EXPECT_TRUE(host.sounds()[0].synchronous);
}

// The expiring tick falls due at 1000 ms, inside the 1100 ms explosion. The expiry must be held
// back, neither lost nor announced over the explosion, and once form4 is up the rest of the shot
// must leave frei false.
TEST_F(PlayTimed, ExpiryDuringAnExplosionIsAnnouncedWhenItIsOver)
{
    startLevel();
    run(1000);
    ASSERT_EQ(ui->clock.state().zeit, 119);
    ui->setSecondsLeft(1); // the next tick, in 1000 ms, ends the limit
    const int exploding = columnAbove(true);
    ASSERT_GE(exploding, 0);
    const std::uint32_t t0 = host.now();
    shootAbove(exploding); // the explosion (1.1 s) covers the next tick
    ASSERT_TRUE(runUntil([&] { return form4().visible(); }, 5000));
    ASSERT_EQ(countOf("zeit"), 1);
    ASSERT_EQ(countOf("expl"), 1);
    const auto& s = host.sounds();
    const auto zeit = std::find_if(s.begin(), s.end(), [](const auto& r) { return lower(r.name) == "zeit"; });
    EXPECT_GE(zeit->tick, t0 + 1100) << "announced when the explosion is over";
    EXPECT_EQ(ui->clock.Label12->caption(), "00:00");
    EXPECT_FALSE(ui->state.drine);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    // The shot's end does not arm the launchers again.
    run(2000);
    EXPECT_FALSE(ui->state.frei);
    click(form4().aus());
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_EQ(ui->clock.Label12->caption(), "02:00");
}

// Points and time run out in the same explosion here, and the points win: level 2 is offered. The
// extra 3000 ms give a held-back expiry time to show itself if it had not been dropped.
TEST_F(PlayTimed, ExpiryDuringTheClearingExplosionGivesTheLevelDone)
{
    startLevel();
    run(1000);
    ui->setSecondsLeft(1);
    ASSERT_NO_FATAL_FAILURE(clearLevelWithOneExplosion(2));
    run(3000);
    EXPECT_FALSE(form4().visible());
    EXPECT_EQ(countOf("zeit"), 0);
    EXPECT_EQ(ui->state.level, 2);
}

// An abort half-way through the slide must stop Timer1 and put the strips back where a slide
// begins: schiebero a board width to the left, schieberu at the right edge. A surviving slide
// timer would reach its end within the 3000 ms below and could start the level clock on an idle
// board.
TEST_F(Play, AbortDuringTheSlideInLeavesAnIdleBoard)
{
    const int startLeft = ui->lifecycle.start->left();
    click(*ui->lifecycle.start);
    run(500);
    click(*ui->lifecycle.start);
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_TRUE(ui->run.los);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_EQ(ui->board.Timer1.interval(), 0u);
    EXPECT_EQ(ui->board.schiebero->left(), ui->board.hig->left() - rules::boardWidth);
    EXPECT_EQ(ui->board.schieberu->left(), ui->board.hig->right());
    EXPECT_TRUE(boardEmpty());
    EXPECT_EQ(ui->lifecycle.start->left(), startLeft);
    EXPECT_EQ(ui->lifecycle.start->hint(), "Level starten");
    EXPECT_EQ(ui->options.zahl->cursor(), rules::pointerFinger);
    EXPECT_EQ(ui->options.Label9->hint(), "Niedrig");
    // "blub" after stopping what still played (the start sound).
    ASSERT_FALSE(host.stopRequests().empty());
    EXPECT_EQ(countOf("blub"), 1);
    // Stopping after the new sound would cut it off. The ticks may be equal, as both calls can
    // fall in the same millisecond.
    EXPECT_LE(host.stopRequests().back(), host.sounds().back().tick);
    run(3000);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_TRUE(boardEmpty());
}

struct AbortFall {
    const char* what;
    bool explodes;
    std::uint32_t to; // ms after the launcher click
};

class AbortDuringAShot : public GameTest, public ::testing::WithParamInterface<AbortFall> {};

TEST_P(AbortDuringAShot, LeavesACleanIdleBoardUntilTheNextStart)
{
    startLevel();
    const int w = columnAbove(GetParam().explodes);
    ASSERT_GE(w, 0);
    // Both clicks are queued with fixed times before time runs on, so the abort arrives while the
    // shot is still being handled. Fired through shootAbove, the shot could be further along, or
    // over, before the abort was sent.
    clickAt(*ui->board.federo[static_cast<std::size_t>(w)], host.now());
    clickAt(*ui->lifecycle.start, host.now() + GetParam().to);
    run(3000);
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_FALSE(ui->state.frei);
    EXPECT_FALSE(ui->state.drine);
    EXPECT_TRUE(boardEmpty()) << "no ball dealt onto the idle board";
    EXPECT_FALSE(ui->board.hlp->visible());
    EXPECT_FALSE(ui->board.Funken->visible());
    EXPECT_FALSE(ui->board.extra->visible());
    EXPECT_FALSE(ui->board.extrau->visible());
    EXPECT_EQ(ui->board.Timer1.interval(), 0u);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    // No launcher arms under the pointer, nor fires.
    for (int c : {0, 6, 12}) {
        host.movePointer(centreOf(*ui->board.federo[static_cast<std::size_t>(c)]));
        run(5);
        EXPECT_NE(ui->board.federo[static_cast<std::size_t>(c)]->cursor(), rules::pointerFinger) << c;
    }
    shootAbove(w);
    run(2000);
    EXPECT_TRUE(boardEmpty());
    EXPECT_EQ(ui->state.pkt, rules::startPoints(0, 1));

    // The next start plays as usual.
    startLevel();
    const int w2 = columnAbove(false);
    ASSERT_GE(w2, 0);
    shootAbove(w2);
    waitForShotEnd();
    // Exactly one point up: the aborted shot has left nothing behind that scores in the new level.
    EXPECT_EQ(ui->state.pkt, rules::startPoints(0, 1) + 1);
}

// Each time picks a stage: 5 ms finds the ball in flight, 60 ms the refill after a landing, 400 ms
// the middle of the 1100 ms explosion, and 1160 ms the refill just after it. The tests are named
// by index because gtest accepts only letters, digits and underscores in names, and these
// descriptions hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(Shots, AbortDuringAShot,
                         ::testing::Values(AbortFall{"flight", true, 5}, AbortFall{"explosion", true, 400},
                                           AbortFall{"landing, refill strip", false, 60},
                                           AbortFall{"explosion end, refill", true, 1160}),
                         [](const auto& i) { return std::to_string(i.index); });

} // namespace
} // namespace windowtest
