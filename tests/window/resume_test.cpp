// A level left running when the program ends, in every way it can end, comes back at the next
// start as it was, under the pause; a level that ends empties its file; a file that cannot be
// used is left unused with a word, never a crash; and a level taken back by Ctrl+Z sets no record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "best_shot.h"
#include "flow/results.h"
#include "flow/saved_level.h"
#include "main_window_fixture.h"
#include "rules/tables.h"

namespace {

using windowtest::MainWindowTest;

// What a level in play is made of, as the window holds it.
struct Level {
    rules::Position position;
    int varianz = 0, grad = 0, level = 1;
    bool zeitein = false;
    std::int32_t zeit = 0;
    std::uint32_t diff = 0;
    bool operator==(const Level&) const = default;
};

class Resume : public MainWindowTest {
protected:
    Resume() { settingsBefore = {"Varianz=1", "Grad=1", "Level=2"}; }

    Level level() const
    {
        const flow::ClockState& c = ui->clock.state();
        return {ui->game.position(), ui->options.variant(), ui->state.grad, ui->state.level, c.zeitein, c.zeit, c.diff};
    }

    void shoot(rules::Side side, int col)
    {
        const platform::Image& launcher =
            *(side == rules::Side::top ? ui->board.federo : ui->board.federu)[std::size_t(col)];
        const platform::Point p = centreOf(launcher);
        host.movePointer({p.x - 3, p.y - 3});
        host.movePointer(p);
        run(20);
        host.press();
        run(20);
        host.release();
        ASSERT_TRUE(runUntil(
            [&] { return !ui->game.shotRunning() && (ui->state.frei || !ui->run.lauf || form2().visible()); }, 10000));
        run(10);
    }
    // n shots as a simple player takes them (explosions first).
    void play(int n)
    {
        for (int i = 0; i < n && ui->run.lauf && !form2().visible(); ++i) {
            const auto s = rules::test::bestShot(ui->game);
            ASSERT_TRUE(s) << "no launcher would fire";
            ASSERT_NO_FATAL_FAILURE(shoot(s->side, s->col));
        }
    }

    // The program's end and its next start, in the same folder.
    void endBy(const std::function<void()>& way)
    {
        way();
        // The loop of the program ends with either (the fixture runs none of its own).
        ASSERT_TRUE(runUntil([&] { return app->terminated() || !f->visible(); }, 10000)) << "the program did not end";
        mw = {};
        ui.reset();
        f.reset();
        app.reset();
        settingsBefore.clear(); // the settings as the game left them
        startGame();
    }
    void escape()
    {
        host.keyDown(platform::keyEscape);
        host.keyUp(platform::keyEscape);
    }
    // Every cell's picture in the row images: the ball's, or see-through where it is empty.
    void expectBoardShows(const rules::Grid& cells) const
    {
        for (int r = 0; r < rules::boardRows; ++r)
            for (int c = 0; c < rules::boardColumns; ++c) {
                const int v = cells[r][c];
                const platform::Color centre =
                    ui->board.reihe[std::size_t(r)]->picture().pixel(c * rules::bmw + rules::bmw / 2, rules::bmh / 2);
                if (v == rules::emptyCell) {
                    EXPECT_EQ(centre, platform::clWhite) << r << "," << c;
                } else {
                    platform::Bitmap ball;
                    ASSERT_TRUE(ball.loadFromResource(rules::ball[std::size_t(v)]));
                    EXPECT_EQ(centre, ball.pixel(rules::bmw / 2, rules::bmh / 2)) << r << "," << c;
                }
            }
    }
    void undo()
    {
        host.keyDown('Z', platform::ssCtrl);
        host.keyUp('Z', platform::ssCtrl);
        run(5);
    }
    std::string savedText() const { return fileText(dir / "ktspiel"); }
    bool clockRuns() const { return ui->clock.Timer3.interval() != 0; }
    // A key that does nothing else in play ends the pause.
    void goOn()
    {
        host.keyDown('X');
        host.keyUp('X');
        run(5);
    }
};

TEST_F(Resume, EveryWayOutKeepsTheLevelForTheNextStart)
{
    struct Way {
        const char* what;
        std::function<void()> out;
    };
    const Way ways[] = {
        {"Escape", [&] { escape(); }},
        {"the close button", [&] { click(*ui->title.aus); }},
        {"the desktop closing the window (Alt+F4)", [&] { host.closeRequest(f->windowId()); }},
        {"the session's end or a stop signal", [&] { host.quit(); }},
    };
    startGame();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        if (!ui->run.lauf) {
            ASSERT_NO_FATAL_FAILURE(startLevel());
        }
        ASSERT_NO_FATAL_FAILURE(play(3));
        run(2500); // a few seconds on the clock
        const Level before = level();
        ASSERT_NO_FATAL_FAILURE(endBy(w.out));

        // As it was, under the pause: every cell, the points, the clock held.
        EXPECT_TRUE(ui->run.lauf);
        EXPECT_EQ(level(), before);
        EXPECT_EQ(ui->panel.Label5->caption(), std::to_string(before.position.pkt));
        EXPECT_EQ(ui->clock.Label13->caption(), flow::elapsedText(before.diff));
        EXPECT_FALSE(ui->board.schiebero->visible());
        expectBoardShows(before.position.gitter);
        EXPECT_TRUE(ui->cover.visible());
        EXPECT_FALSE(clockRuns());
        EXPECT_EQ(ui->hint.noticeText(), text::str(text::Id::levelResumed));
        EXPECT_LE(ui->hint.notice.size(), 2u) << "more lines than the hint line's place holds";
        run(3000);
        EXPECT_EQ(ui->clock.state().diff, before.diff) << "the clock counted under the pause";
        EXPECT_EQ(ui->lifecycle.start->hint(), text::str(text::Id::abortHint));

        goOn();
        EXPECT_FALSE(ui->cover.visible());
        EXPECT_TRUE(clockRuns());
        run(1000);
        EXPECT_EQ(ui->clock.state().diff, before.diff + 1);
        EXPECT_TRUE(ui->state.frei);
    }
}

TEST_F(Resume, TheLevelGoesOnAsIfNeverLeft)
{
    // Six shots straight through, then three, a restart, and three more: the same game.
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    ASSERT_NO_FATAL_FAILURE(play(6));
    const rules::Position straight = ui->game.position();
    click(*ui->lifecycle.start); // aborted: nothing is kept
    run(50);
    EXPECT_EQ(savedText(), "") << "an abort keeps nothing";

    ASSERT_NO_FATAL_FAILURE(startLevel());
    ASSERT_NO_FATAL_FAILURE(play(3));
    ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
    goOn();
    ASSERT_NO_FATAL_FAILURE(play(3));
    EXPECT_EQ(ui->game.position(), straight);
}

TEST_F(Resume, AbortEmptiesTheFileAndTheNextStartIsIdle)
{
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    ASSERT_NO_FATAL_FAILURE(play(2));
    ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
    ASSERT_TRUE(ui->run.lauf);
    EXPECT_NE(savedText(), "") << "the level stays kept while it is in play";
    goOn();
    click(*ui->lifecycle.start);
    run(50);
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_EQ(savedText(), "");
    ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_FALSE(ui->cover.visible());
    EXPECT_EQ(ui->hint.noticeText(), "");
}

TEST_F(Resume, ResumedThenClearedCountsForTheBestResults)
{
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    ASSERT_NO_FATAL_FAILURE(play(2));
    ui->setPointsLeft(4); // the next explosion clears it
    ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
    ASSERT_EQ(ui->state.pkt, 4);
    goOn();
    ASSERT_NO_FATAL_FAILURE(play(20));
    ASSERT_TRUE(form2().visible()) << "the level was not cleared";
    EXPECT_EQ(savedText(), "");
    const flow::ResultKey key{1, 1, 2, false};
    const auto best = ui->results.results().fewestShots(key);
    ASSERT_TRUE(best);
    EXPECT_GT(best->value, 2) << "the shots before the restart count too";

    // Over but for its window (where Escape closes that window): the next start has nothing
    // to resume.
    ASSERT_NO_FATAL_FAILURE(endBy([&] { host.quit(); }));
    EXPECT_FALSE(ui->run.lauf);
}

TEST_F(Resume, WithATimeLimitTheCountdownGoesOnAndCanRunOut)
{
    settingsBefore.push_back("Zeit=1");
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    run(5000);
    const std::int32_t left = ui->clock.state().zeit;
    ASSERT_EQ(left, rules::timeLimit(1, 2) - 5);
    ASSERT_NO_FATAL_FAILURE(endBy([&] { host.quit(); }));
    EXPECT_TRUE(ui->clock.state().zeitein);
    EXPECT_EQ(ui->clock.state().zeit, left);
    EXPECT_TRUE(ui->clock.Label12->visible());
    EXPECT_EQ(ui->clock.Label12->caption(), flow::countdownText(left));
    run(3000);
    EXPECT_EQ(ui->clock.state().zeit, left);
    goOn();
    run(1000);
    EXPECT_EQ(ui->clock.state().zeit, left - 1);

    // The rest of the limit runs out: the time-up window, and nothing kept.
    ASSERT_TRUE(runUntil([&] { return form4().visible(); }, std::uint32_t(left + 5) * 1000));
    click(form4().aus());
    run(50);
    EXPECT_FALSE(ui->run.lauf);
    EXPECT_EQ(savedText(), "");
}

TEST_F(Resume, AFileThatCannotBeUsedIsLeftUnusedWithAWord)
{
    flow::SavedLevel l;
    l.varianz = 1;
    l.grad = 1;
    l.level = 2;
    l.position.pkt = 50;
    const std::string good = flow::serializeLevel(l);
    const std::string damaged = good.substr(0, good.size() / 2);
    const std::string foreign = "Ton=aus\r\nGrad=2\r\n";
    for (const std::string& text : {damaged, foreign}) {
        putFile(dir / "ktspiel", text);
        startGame();
        EXPECT_FALSE(ui->run.lauf);
        EXPECT_FALSE(ui->cover.visible());
        EXPECT_EQ(ui->hint.noticeText(), text::str(text::Id::savedLevelUnreadable));
        EXPECT_LE(ui->hint.notice.size(), 2u) << "more lines than the hint line's place holds";
        // Said once: a program that ends without a level empties it.
        ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
        EXPECT_EQ(ui->hint.noticeText(), "");
        EXPECT_EQ(savedText(), "");
        mw = {};
        ui.reset();
        f.reset();
        app.reset();
    }

    // A board the rules could not have dealt, every value in range: shown, and played on.
    for (auto& row : l.position.gitter) row.fill(rules::blackBall);
    l.position.gitter[5][3] = rules::emptyCell;
    putFile(dir / "ktspiel", flow::serializeLevel(l));
    startGame();
    EXPECT_TRUE(ui->run.lauf);
    EXPECT_EQ(ui->game.position(), l.position);
    goOn();
    EXPECT_TRUE(ui->state.frei);
}

TEST_F(Resume, CtrlZTakesTheLastShotBackAndTheLevelSetsNoRecord)
{
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    host.clearSounds();
    undo();
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"no"}) << "nothing to take back yet";
    ASSERT_NO_FATAL_FAILURE(play(2));
    const rules::Position before = ui->game.position();
    ASSERT_NO_FATAL_FAILURE(play(1));
    ASSERT_NE(ui->game.position(), before);
    EXPECT_FALSE(ui->run.aided);

    undo();
    EXPECT_EQ(ui->game.position(), before);
    expectBoardShows(before.gitter);
    EXPECT_EQ(ui->panel.Label5->caption(), std::to_string(before.pkt));
    EXPECT_TRUE(ui->run.aided);
    EXPECT_EQ(ui->hint.noticeText(), text::str(text::Id::shotUndone));
    EXPECT_LE(ui->hint.notice.size(), 2u) << "more lines than the hint line's place holds";
    EXPECT_TRUE(ui->state.frei);

    // Under the pause the key only ends the pause.
    host.keyDown('P');
    host.keyUp('P');
    run(5);
    ASSERT_TRUE(ui->cover.visible());
    const rules::Position paused = ui->game.position();
    undo();
    EXPECT_FALSE(ui->cover.visible());
    EXPECT_EQ(ui->game.position(), paused);

    // Kept as aided over a restart; cleared, it enters nothing in the best results.
    ASSERT_NO_FATAL_FAILURE(endBy([&] { escape(); }));
    EXPECT_TRUE(ui->run.aided);
    ui->setPointsLeft(4);
    goOn();
    ASSERT_NO_FATAL_FAILURE(play(20));
    ASSERT_TRUE(form2().visible()) << "the level was not cleared";
    EXPECT_FALSE(ui->results.results().fewestShots({1, 1, 2, false}));
    EXPECT_FALSE(ui->results.results().shortestTime({1, 1, 2, false}));
}

// The last ten seconds of a limit stand out in the countdown; a new limit is shown as before.
TEST_F(Resume, TheLastTenSecondsOfALimitStandOut)
{
    settingsBefore.push_back("Zeit=1");
    startGame();
    const platform::Color normal = ui->clock.Label12->font().color;
    ASSERT_NO_FATAL_FAILURE(startLevel());
    ui->setSecondsLeft(12);
    struct Second {
        std::int32_t left;
        bool warned;
    };
    for (const Second s : {Second{11, false}, Second{10, true}, Second{1, true}}) {
        ASSERT_TRUE(runUntil([&] { return ui->clock.state().zeit == s.left; }, 15000));
        EXPECT_EQ(ui->clock.Label12->font().color != normal, s.warned) << s.left;
    }
    ASSERT_TRUE(runUntil([&] { return form4().visible(); }, 5000));
    click(form4().aus());
    run(50);
    EXPECT_EQ(ui->clock.Label12->caption(), flow::countdownText(rules::timeLimit(1, 2)));
    EXPECT_EQ(ui->clock.Label12->font().color, normal);
}

// While a level runs the choices look refused, and a click or key on one says why; the end of
// the level gives them back their look.
TEST_F(Resume, RefusedChoicesLookRefusedAndSayWhy)
{
    startGame();
    const platform::Color ground = ui->options.Label9->color();
    auto looksRefused = [&](bool refused) {
        for (const platform::Label* l : {ui->options.Label9.get(), ui->options.Label10.get(), ui->options.Label11.get(),
                                         ui->options.Label15.get()})
            EXPECT_EQ(l->color() != ground, refused) << l->caption();
        EXPECT_EQ(windowtest::plainGrey(ui->options.zahl->picture()), refused);
        EXPECT_EQ(windowtest::plainGrey(ui->options.zeitb->picture()), refused);
        EXPECT_EQ(ui->results.resultsButton->color() != ground, refused);
    };
    looksRefused(false);
    ASSERT_NO_FATAL_FAILURE(startLevel());
    looksRefused(true);

    struct Try {
        const char* what;
        std::function<void()> act;
    };
    const Try tries[] = {
        {"N", [&] { host.keyDown('N'), host.keyUp('N'); }},
        {"H", [&] { host.keyDown('H'), host.keyUp('H'); }},
        {"V", [&] { host.keyDown('V'), host.keyUp('V'); }},
        {"L", [&] { host.keyDown('L'), host.keyUp('L'); }},
        {"Z", [&] { host.keyDown('Z'), host.keyUp('Z'); }},
        {"a click on M", [&] { click(*ui->options.Label10); }},
        {"a click on the variant", [&] { click(*ui->options.Label15); }},
        {"a click on the level digit", [&] { click(*ui->options.zahl); }},
        {"a click on the time-limit switch", [&] { click(*ui->options.zeitb); }},
        {"B", [&] { host.keyDown('B'), host.keyUp('B'); }},
        {"a click on the results button", [&] { click(*ui->results.resultsButton); }},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        host.clearSounds();
        const Level before = level();
        t.act();
        run(20);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"no"});
        EXPECT_EQ(ui->hint.noticeText(), text::str(text::Id::refusedDuringLevel));
        EXPECT_LE(ui->hint.notice.size(), 2u);
        EXPECT_EQ(level(), before);
        looksRefused(true);
    }

    click(*ui->lifecycle.start); // abort
    run(50);
    looksRefused(false);
    EXPECT_TRUE(windowtest::samePicture(ui->options.zeitb->picture(), "zeit"));
}

// P and Pause hide the board and the feed rows behind an opaque ground with "Pause" on it;
// the grey cover of a deactivation leaves them in view.
TEST_F(Resume, ThePauseHidesTheBoardTheDeactivationDoesNot)
{
    startGame();
    ASSERT_NO_FATAL_FAILURE(startLevel());
    const platform::Rect b = ui->board.hig->boundsRect();
    const auto& picture = ui->cover.grau->picture();
    // Outside the word's band in the middle, the ground alone; in it, the word's light grey.
    auto hidden = [&] {
        bool word = false;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                const platform::Color c = picture.pixel(x, y);
                if (std::abs(y - (b.top + b.bottom) / 2) > 60 && c != 0x00404040u) return false;
                word = word || c == 0x00E0E0E0u;
            }
        return word;
    };
    for (const int key : {int('P'), platform::keyPause}) {
        host.keyDown(key);
        host.keyUp(key);
        run(5);
        ASSERT_TRUE(ui->cover.visible());
        EXPECT_TRUE(hidden()) << key;
        EXPECT_TRUE(coverIsPlainGrey());
        // Switched away in the pause: still hidden.
        host.appDeactivate();
        run(50);
        EXPECT_TRUE(hidden());
        host.appActivate();
        run(50);
        goOn();
        EXPECT_FALSE(ui->cover.visible());
    }
    host.appDeactivate();
    run(50);
    ASSERT_TRUE(ui->cover.visible());
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(coverIsPlainGrey());
}

} // namespace
