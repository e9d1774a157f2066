// The best results on the whole game: a cleared level enters its shots and time, a record is
// told in the hint line's place and written beside the settings at once, no record says
// nothing and writes nothing; each time mode has its own; a results file that cannot be read
// is left alone and said so.
#include <ctime>

#include "lifecycle_fixture.h"
#include "messages/results_window.h"

namespace windowtest {
namespace {

std::string today()
{
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

class ResultsTest : public MainWindowTest {
protected:
    // A game with these settings lines and this results file (none: no file).
    void start(std::vector<std::string> settings, const std::string& results = {})
    {
        settingsBefore = std::move(settings);
        if (!results.empty()) putFile(dir / "ktbest", results);
        startGame();
        host.clearSounds();
    }
    std::string resultsText() const { return fileText(dir / "ktbest"); }
    // Starts a level, plays `seconds` of it and fires `misses` shots that do not explode, then
    // clears it with one explosion; waits for the level-done window.
    void playAndClear(int seconds, int misses)
    {
        click(*ui->lifecycle.start);
        ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 3000));
        run(std::uint32_t(seconds) * 1000 + 10);
        for (int i = 0; i < misses; ++i) {
            const int w = column(false);
            ASSERT_GE(w, 0);
            click(*ui->board.federo[std::size_t(w)]);
            ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 10000));
        }
        ui->setPointsLeft(1);
        const int w = column(true);
        ASSERT_GE(w, 0);
        click(*ui->board.federo[std::size_t(w)]);
        ASSERT_TRUE(runUntil([&] { return form2().visible(); }, 5000));
    }
    int column(bool explodes) const
    {
        for (int w = 0; w < rules::boardColumns; ++w) {
            if (ui->state.gitter[0][w] == rules::emptyCell) continue;
            const rules::Hit t = ui->game.findo(w);
            if (t.found && t.exp == explodes) return w;
        }
        return -1;
    }
};

// Against the time limit: the time is the part of the limit used up (the last explosion's
// second included, as the clock shows it).
TEST_F(ResultsTest, AFirstClearIsARecordOfBothToldAndSaved)
{
    start({"Zeit=1"});
    EXPECT_FALSE(std::filesystem::exists(dir / "ktbest")) << "nothing before a level is cleared";
    playAndClear(5, 2);
    const std::string d = today();
    EXPECT_EQ(resultsText(), "Spiele.A.N.1.Limit=1;1;0\r\nSchuesse.A.N.1.Limit=3;" + d + "\r\nZeit.A.N.1.Limit=6;" + d +
                                 "\r\nFuenf.A.N.1.Limit=3,6," + d + "\r\n");
    // One sentence, its numbers kept with their words.
    EXPECT_EQ(ui->hint.noticeText(), "Neuer Bestwert: 3\xC2\xA0Sch\xC3\xBC"
                                     "sse in\xC2\xA0"
                                     "00:06.");
    // In the hint line's font, in its own colour over the cover of the level-done window, not greyed.
    ASSERT_TRUE(ui->cover.Panel1->visible());
    run(1);
    const platform::Bitmap& shown = host.presented(f->windowId());
    for (const auto& l : ui->hint.notice) {
        EXPECT_EQ(l->font().height, ui->hint.Label3->font().height);
        const platform::Point o = l->originInForm();
        EXPECT_GE(o.x, ui->board.hig->right());
        EXPECT_LE(o.x + l->width(), f->clientWidth() - 12);
        bool coloured = false;
        for (int y = o.y; y < o.y + l->height(); ++y)
            for (int x = o.x; x < o.x + l->width(); ++x) coloured = coloured || shown.pixel(x, y) == l->font().color;
        EXPECT_TRUE(coloured) << l->caption() << " is greyed";
    }
    // Read again at the next start.
    EXPECT_EQ(ui->settings.list().value("Level"), "2");
}

// With the running clock the elapsed seconds count, under their own key; a single shot is
// "1 Schuss".
TEST_F(ResultsTest, TheRunningClockHasItsOwnRecords)
{
    start({"Varianz=2", "Grad=1"}, "Schuesse.C.M.1.Limit=1;2020-01-01\r\nZeit.C.M.1.Limit=1;2020-01-01\r\n");
    playAndClear(3, 0);
    const std::string d = today();
    EXPECT_EQ(resultsText(), "Schuesse.C.M.1.Limit=1;2020-01-01\r\nZeit.C.M.1.Limit=1;2020-01-01\r\n"
                             "Spiele.C.M.1.Uhr=1;1;0\r\nSchuesse.C.M.1.Uhr=1;" +
                                 d + "\r\nZeit.C.M.1.Uhr=4;" + d + "\r\nFuenf.C.M.1.Uhr=1,4," + d + "\r\n");
    EXPECT_EQ(ui->hint.noticeText(), "Neuer Bestwert: 1\xC2\xA0Schuss in\xC2\xA0"
                                     "00:04.");
}

// No record: no word; the records stay, the clear counts and joins the five.
TEST_F(ResultsTest, NoRecordSaysNothing)
{
    const std::string before = "Schuesse.A.N.1.Uhr=1;2020-01-01\r\nZeit.A.N.1.Uhr=2;2020-01-01\r\n";
    start({}, before);
    playAndClear(4, 1);
    EXPECT_EQ(resultsText(), before + "Spiele.A.N.1.Uhr=1;1;0\r\nFuenf.A.N.1.Uhr=2,5," + today() + "\r\n");
    EXPECT_EQ(ui->hint.noticeText(), "");
}

// A faster clear with more shots than the best: only the time is a record.
TEST_F(ResultsTest, OnlyTheRecordThatWasSetIsTold)
{
    start({}, "Schuesse.A.N.1.Uhr=1;2020-01-01\r\nZeit.A.N.1.Uhr=99;2020-01-01\r\n");
    playAndClear(2, 1);
    EXPECT_EQ(ui->hint.noticeText(), "Neue Bestzeit: 00:03.");
    EXPECT_EQ(resultsText(), "Schuesse.A.N.1.Uhr=1;2020-01-01\r\nZeit.A.N.1.Uhr=3;" + today() +
                                 "\r\nSpiele.A.N.1.Uhr=1;1;0\r\nFuenf.A.N.1.Uhr=2,3," + today() + "\r\n");
}

// A results file that cannot be read (here a folder) is said so at the start and never
// replaced; the game plays on, and a record then says that it could not be kept.
TEST_F(ResultsTest, AnUnreadableResultsFileIsLeftAloneAndSaidSo)
{
    std::filesystem::create_directories(dir / "ktbest");
    start({});
    EXPECT_EQ(ui->hint.noticeText(), "Bestwerte konnten nicht gelesen werden");
    playAndClear(1, 0);
    EXPECT_EQ(ui->hint.noticeText(), "Bestwerte konnten nicht gespeichert werden");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ktbest"));
}

// A damaged file: its sound records count, the rest is kept.
TEST_F(ResultsTest, ADamagedResultsFileCountsWhatIsSound)
{
    start({}, "Zeit.A.N.1.Uhr=\x01\x02;kaputt\r\nSchuesse.A.N.1.Uhr=1;2020-01-01\r\n\xff\xfe\r\n");
    EXPECT_EQ(ui->hint.noticeText(), "");
    playAndClear(2, 1);
    EXPECT_EQ(ui->hint.noticeText(), "Neue Bestzeit: 00:03.");
    EXPECT_EQ(resultsText(), "Zeit.A.N.1.Uhr=3;" + today() + "\r\nSchuesse.A.N.1.Uhr=1;2020-01-01\r\n\xff\xfe\r\n" +
                                 "Spiele.A.N.1.Uhr=1;1;0\r\nFuenf.A.N.1.Uhr=2,3," + today() + "\r\n");
}

} // namespace
} // namespace windowtest

namespace windowtest {
namespace {

// The results window opens by key B and by the results button while no level runs, lists
// every result with its dates, closes by its keys and its button, and is refused during a level.
TEST_F(ResultsTest, TheResultsWindowByKeyAndByMouse)
{
    start({}, "Schuesse.B.H.3.Uhr=31;2026-01-02\r\nZeit.B.H.3.Uhr=83;2026-03-04\r\nZeit.A.N.1.Limit=5;2026-05-06\r\n");
    auto& w = static_cast<messages::ResultsWindow&>(mw[window::Message::results]);
    ASSERT_FALSE(w.visible());
    // Between the start button and "Punkte:", where nothing else is.
    EXPECT_GT(ui->results.resultsButton->top(), ui->lifecycle.start->top() + ui->lifecycle.start->height());
    EXPECT_LT(ui->results.resultsButton->top() + ui->results.resultsButton->height(), ui->panel.Label4->top());
    EXPECT_EQ(ui->results.resultsButton->left(), panelCentred(ui->results.resultsButton->width()));

    host.keyDown('B');
    host.keyUp('B');
    run(100);
    ASSERT_TRUE(w.visible());
    EXPECT_TRUE(ui->cover.Panel1->visible());
    // A page for each combination played, named in words; a file of an earlier version
    // shows its records without the five.
    ASSERT_EQ(w.pages().size(), 2u);
    EXPECT_EQ(w.game->caption(), "Variante A \xC2\xB7 Niedrig \xC2\xB7 Level 1 \xC2\xB7 mit Zeitlimit");
    EXPECT_EQ(w.fastest->caption(), "K\xC3\xBCrzeste Zeit: 00:05 (06.05.2026)");
    EXPECT_EQ(w.fewest->caption(), "");
    EXPECT_FALSE(w.noClear->visible());
    EXPECT_FALSE(w.table[0]->visible());
    EXPECT_EQ(w.page->caption(), "Seite 1 von 2");
    host.keyDown(platform::keyRight);
    host.keyUp(platform::keyRight);
    run(10);
    EXPECT_EQ(w.game->caption(), "Variante B \xC2\xB7 Hoch \xC2\xB7 Level 3 \xC2\xB7 ohne Zeitlimit");
    EXPECT_EQ(w.fewest->caption(), "Wenigste Sch\xC3\xBCsse: 31 (02.01.2026)");
    EXPECT_EQ(w.fastest->caption(), "K\xC3\xBCrzeste Zeit: 01:23 (04.03.2026)");
    EXPECT_EQ(w.played->caption(), "Gespielt: 0 \xC2\xB7 geschafft: 0 \xC2\xB7 abgebrochen: 0");
    click(*w.next); // round to the first
    EXPECT_EQ(w.pageShown(), 0u);
    click(*w.previous);
    EXPECT_EQ(w.pageShown(), 1u);
    EXPECT_TRUE(w.visible()) << "the arrows do not close it";
    EXPECT_FALSE(w.none->visible());
    host.keyDown(platform::keyEscape);
    host.keyUp(platform::keyEscape);
    run(500);
    EXPECT_FALSE(w.visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_TRUE(f->visible()) << "Escape closed the window, not the program";

    click(*ui->results.resultsButton);
    run(100);
    ASSERT_TRUE(w.visible());
    click(w.aus());
    run(500);
    EXPECT_FALSE(w.visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());

    // During a level: "no", and the board stays in view.
    click(*ui->lifecycle.start);
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 3000));
    const int no = countOf("no");
    host.keyDown('B');
    host.keyUp('B');
    run(100);
    click(*ui->results.resultsButton);
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(countOf("no"), no + 2);
}

// Without any result the window says so; a level cleared meanwhile shows up at the next showing.
TEST_F(ResultsTest, TheResultsWindowWithoutResultsAndAfterAClear)
{
    start({});
    auto& w = static_cast<messages::ResultsWindow&>(mw[window::Message::results]);
    click(*ui->results.resultsButton);
    run(100);
    ASSERT_TRUE(w.visible());
    EXPECT_TRUE(w.none->visible());
    EXPECT_FALSE(w.game->visible());
    host.keyDown(platform::keyReturn);
    host.keyUp(platform::keyReturn);
    run(500);
    ASSERT_FALSE(w.visible());
    playAndClear(1, 0);
    click(form2().aus());
    run(500);
    click(*ui->results.resultsButton);
    run(100);
    ASSERT_TRUE(w.visible());
    EXPECT_FALSE(w.none->visible());
    EXPECT_EQ(w.game->caption(), "Variante A \xC2\xB7 Niedrig \xC2\xB7 Level 1 \xC2\xB7 ohne Zeitlimit");
}

// Started, cleared and abandoned are counted; the best five with their dates, best first;
// the page shown first is the combination chosen.
TEST_F(ResultsTest, TheWindowCountsTheGamesAndListsTheBestFive)
{
    start({}, "Fuenf.A.N.1.Uhr=9,50,2026-01-01;40,20,2026-01-02\r\nSchuesse.C.H.3.Limit=7;2026-01-03\r\n");
    click(*ui->lifecycle.start);
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 3000));
    click(*ui->lifecycle.start); // abandoned
    run(100);
    playAndClear(1, 0);
    click(form2().aus());
    run(500);
    // Level 2 is chosen now; back to level 1 (Shift+L), whose page comes first.
    host.keyDown(platform::keyShift);
    host.keyDown('L');
    host.keyUp('L');
    host.keyUp(platform::keyShift);
    run(50);
    ASSERT_EQ(ui->state.level, 1);
    auto& w = static_cast<messages::ResultsWindow&>(mw[window::Message::results]);
    click(*ui->results.resultsButton);
    run(100);
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.game->caption(), "Variante A \xC2\xB7 Niedrig \xC2\xB7 Level 1 \xC2\xB7 ohne Zeitlimit");
    EXPECT_EQ(w.played->caption(), "Gespielt: 2 \xC2\xB7 geschafft: 1 \xC2\xB7 abgebrochen: 1");
    const std::string d = today().substr(8, 2) + "." + today().substr(5, 2) + "." + today().substr(0, 4);
    EXPECT_EQ(w.table[0]->caption(), "Platz\r1.\r2.\r3.");
    EXPECT_EQ(w.table[1]->caption(), "Sch\xC3\xBCsse\r1\r9\r40");
    EXPECT_EQ(w.table[2]->caption(), "Zeit\r00:02\r00:50\r00:20");
    EXPECT_EQ(w.table[3]->caption(), "Datum\r" + d + "\r01.01.2026\r02.01.2026");
    EXPECT_EQ(w.pages().size(), 2u);
}

} // namespace
} // namespace windowtest
