// The help window (F1): what it says (the rules with the empty column's, every key the game
// answers), that it fits its window, its keys and button, the level clock held while it is up,
// and the info document from its button, with our note where it cannot be opened.
#include "../window/lifecycle_fixture.h"

#include "platform/input.h"

namespace windowtest {
namespace {

using Help = TimedGameTest;

void tap(platform::HeadlessHost& host, int key)
{
    host.keyDown(key);
    host.keyUp(key);
}

TEST_F(Help, SaysTheRulesAndEveryKeyAndFitsItsWindow)
{
    tap(host, platform::keyF1);
    run(100);
    messages::HelpWindow& h = helpWindow();
    ASSERT_TRUE(h.visible());
    EXPECT_TRUE(ui->cover.Panel1->visible());
    EXPECT_EQ(countOf("blub"), 1);
    std::string rules;
    for (const auto& l : h.rules) rules += l->caption() + " ";
    EXPECT_NE(rules.find("leere Spalte"), std::string::npos) << rules;
    EXPECT_NE(rules.find("gegenüberliegenden Vorratsreihe"), std::string::npos) << rules;
    // Every key the game answers has its line.
    const std::string keys = "\r" + h.keys->caption() + "\r";
    for (const char* k : {"Pfeile", "Leertaste", "F2", "N, M, H", "V, L", "Z, T", "P, Pause", "\rB\r", "\rF1\r",
                          "Strg+Plus", "Strg+0", "\rEsc\r"})
        EXPECT_NE(keys.find(k), std::string::npos) << k;
    EXPECT_EQ(std::count(keys.begin(), keys.end(), '\r'),
              std::count(h.meanings->caption().begin(), h.meanings->caption().end(), '\r') + 2);
    // Inside the frame, one below the other, none over another.
    const int inner = 2 * 6;
    std::vector<const platform::Control*> column;
    for (const auto& l : h.rules) column.push_back(l.get());
    column.insert(column.end(), {h.keysTitle.get(), h.keys.get(), h.documentButton.get()});
    int bottom = h.Title1->bottom();
    for (const platform::Control* c : column) {
        EXPECT_GE(c->top(), bottom);
        EXPECT_GE(c->left(), inner);
        EXPECT_LE(c->left() + c->width(), h.clientWidth() - inner);
        bottom = c->top() + c->height();
    }
    EXPECT_LE(bottom, h.clientHeight() - inner);
    EXPECT_LE(h.meanings->left() + h.meanings->width(), h.clientWidth() - inner);
    EXPECT_GT(h.meanings->left(), h.keys->left() + h.keys->width());
    EXPECT_LE(h.meanings->top() + h.meanings->height(), h.documentButton->top());
}

// Its close button, Return, Space and Escape close it; a running level's clock stands while it
// is up and goes on after, and Escape there does not end the program.
TEST_F(Help, ClosedByItsButtonAndKeysTheClockHeldMeanwhile)
{
    startLevel();
    for (int key : {0, platform::keyReturn, platform::keySpace, platform::keyEscape}) {
        SCOPED_TRACE(key);
        tap(host, platform::keyF1);
        run(50);
        ASSERT_TRUE(helpWindow().visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
        const int zeit = ui->clock.state().zeit;
        run(3000);
        EXPECT_EQ(ui->clock.state().zeit, zeit) << "the clock went on under the help";
        if (key == 0)
            click(helpWindow().aus());
        else
            tap(host, key);
        run(300);
        EXPECT_FALSE(helpWindow().visible());
        EXPECT_FALSE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
        EXPECT_TRUE(ui->run.lauf);
        EXPECT_FALSE(app->terminated());
    }
}

// Not over another window, nor under a pause; refused ("no") while the feed rows slide in.
TEST_F(Help, NotOverAnotherWindowNorDuringTheSlideIn)
{
    click(*ui->lifecycle.start);
    ASSERT_FALSE(ui->run.los);
    tap(host, platform::keyF1);
    run(1);
    EXPECT_FALSE(helpWindow().visible());
    EXPECT_EQ(countOf("no"), 1);
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 5000));
    ui->setSecondsLeft(1);
    ASSERT_TRUE(runUntil([&] { return form4().visible(); }, 3000));
    tap(host, platform::keyF1);
    run(50);
    EXPECT_FALSE(helpWindow().visible());
    EXPECT_TRUE(form4().visible());
}

// Without a program for the document: the help makes way for the info-error window as it
// stands, and our note names the file and what to install (or that it is missing).
TEST_F(Help, ItsButtonWithoutAViewerGivesTheInfoErrorWindowAndOurNote)
{
    host.setOpenDocumentResult([](const std::string&) { return false; });
    tap(host, platform::keyF1);
    run(50);
    click(*helpWindow().documentButton);
    ASSERT_TRUE(runUntil([&] { return form3().visible(); }, 3000));
    EXPECT_FALSE(helpWindow().visible());
    EXPECT_EQ(form3().Label1->caption(), "Fehler beim \xC3\x96"
                                         "ffnen der INFO-Datei");
    const std::string note = ui->hint.noticeText();
    EXPECT_NE(note.find("KT_INFO.pdf"), std::string::npos) << note;
    EXPECT_TRUE(note.find("PDF-Betrachter installieren") != std::string::npos ||
                note.find("fehlt") != std::string::npos)
        << note;
    const auto& last = *ui->hint.notice.back();
    EXPECT_LT(last.top() + last.height(), ui->volume.Label7->top()) << "the note runs into the volume value";
    tap(host, platform::keyReturn);
    run(300);
    EXPECT_FALSE(form3().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    // Then it can be read on the screen.
    EXPECT_EQ(ui->hint.noticeText(), note);
    ASSERT_FALSE(ui->hint.notice.empty());
    const platform::Bitmap& shown = host.presented(f->windowId());
    const auto& first = *ui->hint.notice.front();
    bool coloured = false;
    for (int y = first.top(); y < first.top() + first.height(); ++y)
        for (int x = first.left(); x < first.left() + first.width(); ++x)
            coloured = coloured || shown.pixel(x, y) == first.font().color;
    EXPECT_TRUE(coloured) << "the note is not on the screen";
}

} // namespace
} // namespace windowtest
