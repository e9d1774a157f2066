// The level's life against switching away, minimising and the message windows: an open message
// window keeps the main window covered, no level time passes while the window is away, and no
// sequence of clicks, activations and closes leaves a state that no button leaves; closing the
// window inside one of the game's waits ends the program at once.
#include "lifecycle_fixture.h"

#include "platform/input.h"

namespace windowtest {
namespace {

using AwayTimed = TimedGameTest;

enum class Which { levelDone, infoError, timeUp };

// Each message window stays over a covered main window through a switch away and back.
TEST_F(AwayTimed, ReactivationUnderAMessageWindowKeepsTheCoverAndFocusesIt)
{
    host.setOpenDocumentResult([](const std::string&) { return false; });
    for (Which w : {Which::levelDone, Which::infoError, Which::timeUp}) {
        SCOPED_TRACE(static_cast<int>(w));
        startLevel();
        platform::Form* window = nullptr;
        if (w == Which::levelDone) {
            clearLevelWithOneExplosion();
            window = &form2();
        } else if (w == Which::infoError) {
            click(*ui->title.frage);
            ASSERT_TRUE(runUntil([&] { return form3().visible(); }, 3000));
            window = &form3();
        } else {
            ui->setSecondsLeft(1);
            ASSERT_TRUE(runUntil([&] { return form4().visible(); }, 3000));
            window = &form4();
        }
        const platform::Color tint = ui->cover.grau->picture().pixel(400, 500);
        host.appDeactivate();
        run(100);
        host.appActivate();
        run(100);
        EXPECT_TRUE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->cover.grau->picture().pixel(400, 500), tint) << "the window's own cover stays";
        EXPECT_EQ(host.activeWindow(), window->windowId());
        EXPECT_EQ(ui->clock.Timer3.interval(), 0u);

        // The sequence: two clicks on the start button do nothing under the cover.
        const int einf = countOf("einf");
        const bool lauf = ui->run.lauf;
        click(*ui->lifecycle.start);
        click(*ui->lifecycle.start);
        EXPECT_EQ(countOf("einf"), einf);
        EXPECT_EQ(ui->run.lauf, lauf);
        // Minimised and restored: still covered, the clock still stands.
        host.minimize();
        run(100);
        host.restore();
        run(2000);
        EXPECT_TRUE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), 0u);

        click(static_cast<messages::MessageForm*>(window)->aus());
        run(100);
        EXPECT_FALSE(window->visible());
        EXPECT_FALSE(ui->cover.Panel1->visible());
        if (ui->run.lauf) {
            // The info-error window: the level goes on with its clock.
            EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
            click(*ui->lifecycle.start);
        }
        EXPECT_FALSE(ui->run.lauf);
        EXPECT_EQ(ui->lifecycle.start->hint(), "Level starten");
    }
}

// No level time passes while the window is away, also when it went away during the slide-in.
TEST_F(AwayTimed, NoTimePassesWhileAwayEvenFromTheSlideIn)
{
    struct Fall {
        const char* was;
        std::uint32_t afterStartMs; // ms after the start click
        bool minimise;
    };
    for (const Fall& c :
         {Fall{"switched away in the slide-in", 200, false}, Fall{"minimised in the slide-in", 200, true},
          Fall{"switched away while playing", 1500, false}}) {
        SCOPED_TRACE(c.was);
        click(*ui->lifecycle.start);
        run(c.afterStartMs);
        const std::int32_t zeitBefore = ui->clock.state().zeit;
        if (c.minimise)
            host.minimize();
        else
            host.appDeactivate();
        run(6000);
        EXPECT_EQ(ui->clock.state().zeit, zeitBefore);
        EXPECT_TRUE(ui->state.frei) << "the slide-in itself has ended";
        if (c.minimise)
            host.restore();
        else
            host.appActivate();
        run(1);
        EXPECT_EQ(ui->clock.state().zeit, zeitBefore);
        EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
        run(1000);
        EXPECT_EQ(ui->clock.state().zeit, zeitBefore - 1);
        click(*ui->lifecycle.start); // abort
        ASSERT_FALSE(ui->run.lauf);
    }
}

// Escape inside a wait of the game (an explosion of the level's last points, the pause after
// the info document was opened): the wait ends there, and nothing of the cut-off handler shows.
enum class Wait { explosion, info };
class CloseInsideAWait : public GameTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(CloseInsideAWait, EndsAtOnce)
{
    startLevel();
    host.clearSounds();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    const std::uint32_t ende = host.now() + 300;
    host.keyUp(platform::keyEscape, 0, ende);
    if (GetParam() == Wait::explosion) {
        ui->setPointsLeft(1);
        const int explodes = columnAbove(true);
        ASSERT_GE(explodes, 0);
        host.click(centreOf(*ui->board.federo[static_cast<std::size_t>(explodes)]));
    } else {
        host.click(centreOf(*ui->title.frage));
    }
    app->run(*f); // as the program runs: until its main window has closed
    EXPECT_FALSE(f->visible());
    EXPECT_TRUE(app->terminated());
    EXPECT_LT(host.now() - ende, 50u) << "the handler's wait held the end up";
    EXPECT_FALSE(form2().visible());
    for (const auto& s : host.showLog()) EXPECT_FALSE(s.visible && s.tick >= ende) << "shown after the end: " << s.id;
    EXPECT_EQ(countOf("lev"), 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, CloseInsideAWait, ::testing::Values(Wait::explosion, Wait::info),
                         [](const ::testing::TestParamInfo<Wait>& i) {
                             return i.param == Wait::explosion ? std::string("explosion") : std::string("info");
                         });

// Random play: clicks on every kind of control, switches away and back, minimising, the
// message windows closed by their button or by the desktop, time passing. After every step the
// lifecycle's invariants hold, and whenever the game has come to rest it is in one of the
// states a button leaves.
class RandomPlay : public GameTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomPlay, KeepsTheLifecycleInvariants)
{
    std::mt19937 rng(GetParam());
    auto randomBelow = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    host.setOpenDocumentResult([](const std::string&) { return false; });
    std::vector<std::string> steps;

    auto messageShown = [&] { return form2().visible() || form3().visible() || form4().visible(); };
    auto always = [&] {
        if (messageShown()) {
            EXPECT_TRUE(ui->cover.Panel1->visible()) << "a message window over an open main window";
        }
        if (form2().visible() || form4().visible()) {
            EXPECT_TRUE(ui->run.lauf);
        }
        if (ui->clock.Timer3.running()) {
            EXPECT_TRUE(flow::inPlay(ui->run, ui->lifecycle.outcome())) << "the clock runs outside a level";
            EXPECT_FALSE(messageShown()) << "the clock runs under a message window";
            EXPECT_TRUE(host.appActive() && !app->minimized()) << "the clock runs while away";
        }
        if (ui->run.lauf) {
            EXPECT_EQ(ui->lifecycle.start->hint(), "Level abbrechen");
            EXPECT_EQ(ui->options.zeitb->hint(), "") << "options unlocked in a level";
        } else {
            EXPECT_EQ(ui->lifecycle.start->hint(), "Level starten");
            EXPECT_EQ(ui->options.zeitb->cursor(), rules::pointerFinger) << "options locked while idle";
        }
    };
    auto atRest = [&] {
        const auto& s = ui->state;
        const bool present = host.appActive() && !app->minimized();
        if (!ui->run.lauf) {
            EXPECT_FALSE(ui->clock.Timer3.running());
            EXPECT_FALSE(ui->board.Timer1.running());
            EXPECT_FALSE(s.frei);
            EXPECT_TRUE(boardEmpty());
        }
        if (present && !messageShown()) {
            EXPECT_FALSE(ui->cover.Panel1->visible()) << "a cover nobody takes away";
            if (flow::inPlay(ui->run, ui->lifecycle.outcome())) {
                EXPECT_TRUE(s.frei) << "launchers that never arm";
                EXPECT_TRUE(ui->run.los);
                EXPECT_EQ(ui->clock.Timer3.interval(), 1000u) << "a level whose clock stands";
            }
        }
    };

    for (int i = 0; i < 250 && !HasFailure(); ++i) {
        const bool away = app->minimized();
        const int action = away ? 6 + randomBelow(3) : randomBelow(14);
        steps.push_back(std::to_string(action));
        switch (action) {
        case 0:
        case 1: click(*ui->lifecycle.start); break;
        case 2:
        case 3: {
            const auto w = static_cast<std::size_t>(randomBelow(rules::boardColumns));
            click(randomBelow(2) ? *ui->board.federo[w] : *ui->board.federu[w]);
            break;
        }
        case 4: {
            click(*choices()[static_cast<std::size_t>(randomBelow(6))]);
            break;
        }
        case 5: click(*ui->title.frage); break;
        case 6: host.appDeactivate(); break;
        case 7: host.appActivate(); break;
        case 8: randomBelow(2) ? host.minimize() : host.restore(); break;
        case 9:
        case 10: {
            messages::MessageForm* m[] = {&form2(), &form3(), &form4()};
            for (auto* w : m) {
                if (!w->visible()) continue;
                if (action == 9)
                    click(w->aus());
                else
                    host.closeRequest(w->windowId());
                break;
            }
            break;
        }
        case 11:
            // Near the end of the level, so that both ends come often.
            if (ui->run.lauf && ui->state.pkt > 1) ui->setPointsLeft(1);
            if (ui->run.lauf && ui->clock.state().zeitein && ui->clock.state().zeit > 3) ui->setSecondsLeft(3);
            break;
        default: run(static_cast<std::uint32_t>(randomBelow(1500))); break;
        }
        run(static_cast<std::uint32_t>(1 + randomBelow(400)));
        always();
        if (i % 10 == 9) {
            if (app->minimized()) host.restore();
            run(6000);
            if (ui->state.shotsRunning == 0 && host.pendingInput() == 0) atRest();
        }
    }
    if (HasFailure()) {
        std::string s;
        for (const auto& x : steps) s += x + " ";
        ADD_FAILURE() << "steps: " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range(1u, 25u));

} // namespace
} // namespace windowtest
