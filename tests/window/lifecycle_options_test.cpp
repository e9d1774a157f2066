// The choices in the right panel and the time-limit switch: what a click changes, shows,
// sounds and saves while idle, and that a running level refuses them all.
#include "lifecycle_fixture.h"

namespace windowtest {
namespace {

using Options = GameTest;

TEST_F(Options, DifficultyIsShownSavedAndSetsPointsAndTime)
{
    // The time limit goes on first, so the 03:00 below is read from the clock in use, and the
    // "blub" count is two: one for this switch, one for the label.
    click(*ui->options.zeitb);
    click(*ui->options.Label11);
    EXPECT_EQ(ui->state.grad, 2);
    EXPECT_EQ(ui->options.Label11->font().color, flow::hell);
    EXPECT_EQ(ui->options.Label9->font().color, flow::dunkel);
    EXPECT_EQ(ui->options.Label10->font().color, flow::dunkel);
    EXPECT_EQ(ui->options.glow->left(), ui->options.Label11->left() - 9);
    EXPECT_EQ(ui->options.Label11->cursor(), window::pointerNorm);
    EXPECT_EQ(ui->options.Label9->cursor(), rules::pointerFinger);
    EXPECT_EQ(ui->panel.Label5->caption(), "120");
    EXPECT_EQ(ui->clock.Label12->caption(), "03:00");
    EXPECT_NE(settingsFileText().find("Grad=2\r\n"), std::string::npos);
    EXPECT_EQ(countOf("blub"), 2);

    // Level 3 on high: 200 points, 04:30.
    click(*ui->options.zahl, MouseButton::Right);
    EXPECT_EQ(ui->state.level, 3);
    EXPECT_EQ(ui->panel.Label5->caption(), "200");
    EXPECT_EQ(ui->clock.Label12->caption(), "04:30");

    // The chosen label: no sound, no move, nothing saved.
    host.clearSounds();
    // With the file gone, a save would bring it back, so its absence after the click proves that
    // nothing was written.
    std::filesystem::remove(dir / "ktmrk");
    const int left = ui->options.Label11->left(), top = ui->options.Label11->top();
    press(*ui->options.Label11);
    EXPECT_EQ(ui->options.Label11->left(), left);
    EXPECT_EQ(ui->options.Label11->top(), top);
    release();
    EXPECT_TRUE(host.sounds().empty());
    EXPECT_FALSE(settingsFileExists());
}

// Press and release are sent apart so that the position can be read while the button is held. The
// control must shift by one pixel each way and return, even though the release also applies the
// choice.
TEST_F(Options, PressMovesAChoiceAndTheReleaseMovesItBack)
{
    struct Case {
        const char* what;
        const platform::Control* c;
    };
    // Label10 stands for the difficulties because Label9 is the chosen one at the start, and a
    // chosen label does not move when pressed.
    const Case cases[] = {{"difficulty", ui->options.Label10.get()},
                          {"variant", ui->options.Label15.get()},
                          {"level", ui->options.zahl.get()},
                          {"time switch", ui->options.zeitb.get()}};
    for (const auto& tc : cases) {
        // The running pulse changes the digit's left edge by itself, which would spoil the
        // comparison with the position read here.
        ui->stopLevelDigitPulse();
        const int left = tc.c->left(), top = tc.c->top();
        press(*tc.c);
        EXPECT_EQ(tc.c->left(), left + 1) << tc.what;
        EXPECT_EQ(tc.c->top(), top + 1) << tc.what;
        release();
        EXPECT_EQ(tc.c->left(), left) << tc.what;
        EXPECT_EQ(tc.c->top(), top) << tc.what;
    }
}

TEST_F(Options, VariantCyclesBothWaysAndIsSaved)
{
    const char* captions[] = {" B ", " C ", " A "};
    const char* hints[] = {"Variante 2", "Variante 3", "Variante 1"};
    for (int i = 0; i < 3; ++i) {
        click(*ui->options.Label15);
        EXPECT_EQ(ui->options.Label15->caption(), captions[i]);
        EXPECT_EQ(ui->options.Label15->hint(), hints[i]);
        // The variant starts at 0 and is saved as one less than the number in its hint: the clicks
        // give 1, 2 and, for i = 2, (2 + 1) % 3 = 0 again.
        EXPECT_NE(settingsFileText().find("Varianz=" + std::to_string((i + 1) % 3) + "\r\n"), std::string::npos);
    }
    // The full circle is back at variant 0 with its own zuf. The right click then wraps backwards
    // from 0 to 2, and each of the four clicks sounds once.
    EXPECT_EQ(ui->state.zuf, 1350);
    click(*ui->options.Label15, MouseButton::Right);
    EXPECT_EQ(ui->options.Label15->caption(), " C ");
    EXPECT_EQ(ui->state.zuf, 155);
    EXPECT_NE(settingsFileText().find("Varianz=2\r\n"), std::string::npos);
    EXPECT_EQ(countOf("blub"), 4);
    EXPECT_TRUE(boardEmpty()) << "the idle board does not change";
}

TEST_F(Options, LevelDigitCyclesAndRedrawsAtRest)
{
    // Both directions are tested at their wrap: right from 1 to 3, then left from 3 to 1.
    click(*ui->options.zahl, MouseButton::Right);
    EXPECT_EQ(ui->state.level, 3);
    EXPECT_EQ(ui->options.Timer2.interval(), 0u) << "a choice ends the pulse";
    EXPECT_EQ(ui->options.zahl->width(), 32);
    EXPECT_EQ(ui->options.zahl->picture().height(), 42);
    EXPECT_TRUE(hasColour(ui->options.zahl->picture(), flow::labf));
    EXPECT_EQ(ui->options.zahl->picture().pixel(0, 0), flow::choiceBackground);
    EXPECT_EQ(ui->panel.Label5->caption(), "150");
    EXPECT_NE(settingsFileText().find("Level=3\r\n"), std::string::npos);
    click(*ui->options.zahl);
    EXPECT_EQ(ui->state.level, 1);
    EXPECT_TRUE(hasColour(ui->options.zahl->picture(), 0x0000FF00u));
    EXPECT_EQ(ui->options.zahl->left(), panelCentred(32));
    EXPECT_EQ(ui->options.zahl->top(), ui->panel.Label6->bottom() + 4);
    EXPECT_NE(settingsFileText().find("Level=1\r\n"), std::string::npos);
}

TEST_F(Options, TimeSwitchShowsTheOtherClockAndIsSaved)
{
    EXPECT_FALSE(ui->clock.Label12->visible());
    EXPECT_TRUE(ui->clock.Label13->visible());
    EXPECT_EQ(ui->clock.Label13->caption(), "00:00:00");
    EXPECT_EQ(ui->options.zeitb->hint(), "Zeitlimit einschalten");
    click(*ui->options.zahl); // level 2: 150 s
    click(*ui->options.zeitb);
    EXPECT_TRUE(ui->clock.state().zeitein);
    // The two clock labels take turns: Label12 counts the limit down, Label13 the elapsed time up,
    // and the switch must hide one as it shows the other.
    EXPECT_TRUE(ui->clock.Label12->visible());
    EXPECT_FALSE(ui->clock.Label13->visible());
    EXPECT_EQ(ui->clock.Label12->caption(), "02:30");
    EXPECT_EQ(ui->options.zeitb->hint(), "Zeitlimit aus");
    platform::Bitmap an;
    an.loadFromResource("zeita");
    EXPECT_EQ(ui->options.zeitb->picture().pixel(20, 17), an.pixel(20, 17));
    EXPECT_NE(settingsFileText().find("Zeit=1\r\n"), std::string::npos);
    click(*ui->options.zeitb);
    EXPECT_FALSE(ui->clock.state().zeitein);
    EXPECT_EQ(ui->options.zeitb->hint(), "Zeitlimit einschalten");
    EXPECT_NE(settingsFileText().find("Zeit=0\r\n"), std::string::npos);
    EXPECT_EQ(countOf("blub"), 3);
}

TEST_F(Options, AStartQueuedBehindAChoiceKeepsItsLevelIntact)
{
    press(*ui->options.Label11);
    // Release and start click get the same time, so the start is already waiting when the label's
    // release is handled and can run before the choice takes effect. A choice applied afterwards
    // would give a running level the points of another difficulty.
    const std::uint32_t t = host.now() + 10;
    host.release(MouseButton::Left, t);
    clickAt(*ui->lifecycle.start, t);
    run(20);
    ASSERT_TRUE(ui->run.lauf);
    // The start came first inside the release: the difficulty stays and so do the points.
    EXPECT_EQ(ui->state.grad, 0);
    EXPECT_EQ(ui->state.pkt, rules::startPoints(0, 1));
    EXPECT_EQ(ui->options.Label9->font().color, flow::hell);
}

TEST_F(Options, ARunningLevelRefusesEveryChoice)
{
    startLevel();
    const std::string before = settingsFileText();
    const std::vector<const platform::Control*> choice = choices();
    for (auto* c : choice) EXPECT_EQ(c->cursor(), window::pointerCur4);
    // A copy, taken after the start, so that the comparisons below measure what the refused clicks
    // did and not what starting did.
    const auto state = ui->state;
    const std::int32_t variant = ui->options.variant();
    const bool zeitein = ui->clock.state().zeitein;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
        for (auto* c : choice) {
            // Cleared for each press, so that one "no" per press and release is demanded; a
            // refusal sounded on both would count two.
            host.clearSounds();
            const int left = c->left(), top = c->top(), width = c->width();
            press(*c, b);
            EXPECT_EQ(c->left(), left);
            EXPECT_EQ(c->top(), top);
            release(b);
            EXPECT_EQ(c->left(), left);
            EXPECT_EQ(c->top(), top);
            EXPECT_EQ(c->width(), width);
            EXPECT_EQ(host.soundNames().size(), 1u);
            EXPECT_EQ(countOf("no"), 1);
        }
    }
    EXPECT_EQ(ui->state.grad, state.grad);
    EXPECT_EQ(ui->state.level, state.level);
    EXPECT_EQ(ui->options.variant(), variant);
    EXPECT_EQ(ui->clock.state().zeitein, zeitein);
    EXPECT_EQ(ui->state.pkt, state.pkt);
    EXPECT_EQ(settingsFileText(), before);
}

// --- the clock ---

using Clock = GameTest;

TEST_F(Clock, ElapsedClockCountsAndShowsHoursMinutesSeconds)
{
    startLevel();
    // 3725 s are 3600 + 2 * 60 + 5, hence 01:02:05, which tests the carry into minutes and hours
    // at once. With no time limit set, even such a long level must not bring up form4.
    run(3725 * 1000);
    EXPECT_EQ(ui->clock.Label13->caption(), "01:02:05");
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_FALSE(form4().visible());
    // An abort shows the zero clock again.
    click(*ui->lifecycle.start);
    EXPECT_EQ(ui->clock.Label13->caption(), "00:00:00");
}

TEST_F(Clock, DeactivationPausesAndActivationResumes)
{
    click(*ui->options.zeitb);
    startLevel();
    run(3000);
    ASSERT_EQ(ui->clock.state().zeit, 117);
    host.appDeactivate();
    run(10);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    run(10000);
    EXPECT_EQ(ui->clock.state().zeit, 117);
    host.appActivate();
    run(10);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
    // Resuming starts a full new second: 10 + 985 = 995 ms after the activation nothing has been
    // counted yet, and the next 10 ms pass the 1000.
    run(985);
    EXPECT_EQ(ui->clock.state().zeit, 117);
    run(10);
    EXPECT_EQ(ui->clock.state().zeit, 116);
}

TEST_F(Clock, NoActivationStartsTheClockWithoutALevelInPlay)
{
    // Idle.
    host.appDeactivate();
    run(10);
    host.appActivate();
    run(10);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);

    // The level-done window is up: neither activation nor restoring starts the clock, and the
    // next level's clock stays at zero after the window is closed.
    startLevel();
    // Long enough for two ticks, so that the final time differs from the zero clock and a reset
    // can be told from it.
    run(2500);
    clearLevelWithOneExplosion();
    // An ASSERT inside the helper leaves only the helper, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    const std::string endTime = ui->clock.Label13->caption();
    EXPECT_NE(endTime, "00:00:00") << "the final time stays up";
    host.appDeactivate();
    run(10);
    host.appActivate();
    run(10);
    host.minimize();
    run(10);
    host.restore();
    run(10);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    run(5000);
    EXPECT_EQ(ui->clock.Label13->caption(), endTime);
    // Closing it.
    form2().close();
    run(10000);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_EQ(ui->clock.Label13->caption(), "00:00:00");
    EXPECT_EQ(ui->clock.state().diff, 0u);
}

using ClockTimed = TimedGameTest;

TEST_F(ClockTimed, NoExpiryOnTheIdleBoardAfterALevelWasCleared)
{
    startLevel();
    clearLevelWithOneExplosion();
    if (HasFatalFailure()) return;
    host.appDeactivate();
    run(10);
    host.appActivate();
    run(10);
    click(form2().aus());
    // Twice level 2's limit of 150 s: a clock started by the activation would run out well within
    // it. Level 2 is on offer after the cleared level 1, hence the 02:30 below.
    run(300 * 1000);
    EXPECT_FALSE(form4().visible());
    EXPECT_EQ(countOf("zeit"), 0);
    EXPECT_EQ(ui->clock.Label12->caption(), "02:30");
}

TEST_F(ClockTimed, AnAbortDuringTheExpiryWaitShowsNoTimeUpWindow)
{
    startLevel();
    ui->setSecondsLeft(1); // expires on the first tick, 1000 ms after the slide-in
    // The expiry sound comes at 1000 ms and the window only 200 ms later, so a click at 1050 ms
    // falls into that wait. The abort must keep the waiting handler from opening form4 and
    // covering the board, and it puts the full limit back.
    clickAt(*ui->lifecycle.start, host.now() + 1050);
    run(2000);
    EXPECT_EQ(countOf("zeit"), 1);
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_FALSE(form4().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->clock.Label12->caption(), "02:00");
}

} // namespace
} // namespace windowtest
