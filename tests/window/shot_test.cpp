// Whole shots on the real window, driven by the pointer as a player would: the start button,
// the slide-in, then a launcher above and one below, checked on the board and on the pixels of
// the row images and of the presented window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/timer.h"

#include "main_window_fixture.h"

namespace {

using windowtest::BuiltWindowTest;

// Variant 0, level 3, difficulty 2: the start position whose shots the rules' examples give.
class Shots : public BuiltWindowTest {
protected:
    Shots() { settingsBefore = {"Varianz=0", "Grad=2", "Level=3"}; }

    void startLevel()
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::startLevel(5000));
        run(50);
    }
    void waitForShotEnd()
    {
        ASSERT_TRUE(runUntil([&] { return ui->state.frei && !ui->game.shotRunning(); }, 10000))
            << "the shot never finished";
    }

    // Over the launcher, press, release; then until the shot has finished.
    void shoot(const platform::Image& launcher)
    {
        const platform::Point p = centreOf(launcher);
        host.movePointer({p.x - 3, p.y - 3});
        host.movePointer(p);
        run(20);
        ASSERT_EQ(launcher.cursor(), rules::pointerFinger) << "the launcher did not arm";
        host.press();
        run(20);
        host.release();
        waitForShotEnd();
    }

    std::array<int, 13> row(int r) const
    {
        std::array<int, 13> a{};
        for (int c = 0; c < 13; ++c) a[std::size_t(c)] = ui->state.gitter[std::size_t(r)][std::size_t(c)];
        return a;
    }

    // The middle of a ball's picture: what a cell showing that ball has at its centre.
    static platform::Color ballCentre(int value)
    {
        platform::Bitmap b;
        EXPECT_TRUE(b.loadFromResource(rules::ball[std::size_t(value)]));
        return b.pixel(rules::bmw / 2, rules::bmh / 2);
    }
    platform::Color rowCentre(int r, int c) const
    {
        return ui->board.reihe[std::size_t(r)]->picture().pixel(c * rules::bmw + rules::bmw / 2, rules::bmh / 2);
    }
    platform::Color shownCentre(int r, int c) const
    {
        return host.presented(f->windowId())
            .pixel(13 + c * rules::bmw + rules::bmw / 2, 162 + r * rules::bmh + rules::bmh / 2);
    }
};

TEST_F(Shots, FromAboveThenFromBelow)
{
    ASSERT_EQ(ui->state.level, 3);
    ASSERT_EQ(ui->state.grad, 2);
    startLevel();
    EXPECT_EQ(row(0), (std::array<int, 13>{1, 2, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}));
    EXPECT_EQ(row(11), (std::array<int, 13>{5, 6, 3, 5, 7, 6, 3, 2, 1, 6, 0, 3, 7}));
    EXPECT_EQ(ui->state.pkt, 200);
    // The feed rows came in with the slide: they are in the row images now.
    EXPECT_EQ(rowCentre(0, 0), ballCentre(1));
    EXPECT_EQ(rowCentre(11, 12), ballCentre(7));
    EXPECT_FALSE(ui->board.schiebero->visible());

    // From above at column 0: the 1 meets the 0 in row 5 and stops in row 4; a 4 comes in.
    shoot(*ui->board.federo[0]);
    EXPECT_EQ(ui->state.gitter[4][0], 1);
    EXPECT_EQ(ui->state.gitter[5][0], 0);
    EXPECT_EQ(row(0), (std::array<int, 13>{4, 2, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}));
    EXPECT_EQ(ui->state.pkt, 201);
    EXPECT_EQ(ui->panel.Label5->caption(), "201");
    EXPECT_EQ(rowCentre(4, 0), ballCentre(1));
    EXPECT_EQ(rowCentre(0, 0), ballCentre(4));
    EXPECT_EQ(rowCentre(0, 1), ballCentre(2));
    EXPECT_EQ(rowCentre(3, 0), platform::clWhite); // see-through above the landed ball
    EXPECT_EQ(shownCentre(4, 0), ballCentre(1));
    EXPECT_EQ(shownCentre(0, 0), ballCentre(4));
    EXPECT_FALSE(ui->board.hlp->visible());
    EXPECT_FALSE(ui->board.Funken->visible());
    EXPECT_FALSE(ui->board.extra->visible());

    // From below at column 0: the 5 meets the 2 in row 6 and stops in row 7; the bottom row
    // moves left by one and a 6 comes in from the right.
    shoot(*ui->board.federu[0]);
    EXPECT_EQ(ui->state.gitter[7][0], 5);
    EXPECT_EQ(row(11), (std::array<int, 13>{6, 3, 5, 7, 6, 3, 2, 1, 6, 0, 3, 7, 6}));
    EXPECT_EQ(ui->state.mu, 6);
    EXPECT_EQ(ui->state.pkt, 202);
    EXPECT_EQ(rowCentre(7, 0), ballCentre(5));
    EXPECT_EQ(rowCentre(11, 0), ballCentre(6));
    EXPECT_EQ(rowCentre(11, 12), ballCentre(6));
    EXPECT_EQ(shownCentre(7, 0), ballCentre(5));
    EXPECT_EQ(shownCentre(11, 0), ballCentre(6));
    EXPECT_EQ(ui->board.federu[0]->top(), 870);

    const auto names = host.soundNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "klick"), 2);
}

TEST_F(Shots, MatchingColoursExplode)
{
    startLevel();
    // From above at column 1: the 2 meets the 2 in row 5, both vanish.
    shoot(*ui->board.federo[1]);
    EXPECT_EQ(ui->state.gitter[5][1], -1);
    EXPECT_EQ(row(0), (std::array<int, 13>{4, 1, 4, 1, 2, 7, 3, 4, 5, 1, 4, 5, 4}));
    EXPECT_EQ(ui->state.pkt, 195);
    // The exploded cell shows the board again: the row is see-through there or shows hig.
    const platform::Color under = ui->board.hig->picture().pixel(61 + 30, 5 * 59 + 29);
    EXPECT_EQ(shownCentre(5, 1), under);
    EXPECT_FALSE(ui->state.drine);
    const auto names = host.soundNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "expl"), names.end());
}

// What the window shows while a shot runs, sampled every millisecond of virtual time by a timer
// of the test (timers run inside the shot's waits).
TEST_F(Shots, ExplosionAndRefillStripAsTheyRun)
{
    startLevel();
    struct Sample {
        std::uint32_t t;
        bool bomb, extra;
        int bombLeft, bombTop, extraLeft, extraWidth, frame;
    };
    std::vector<Sample> seen;
    platform::Timer probe;
    // The explosion counts as shown while it is visible above the board picture.
    const auto bombShown = [&] {
        const auto& list = f->controls();
        const auto at = [&](const platform::Control* c) {
            return std::find(list.begin(), list.end(), c) - list.begin();
        };
        return ui->board.bomb->visible() && at(ui->board.bomb.get()) > at(ui->board.hig.get());
    };
    probe.onTimer = [&] {
        seen.push_back({host.now(), bombShown(), ui->board.extra->visible(), ui->board.bomb->left(),
                        ui->board.bomb->top(), ui->board.extra->left(), ui->board.extra->width(),
                        ui->board.bomb->currentFrame()});
    };
    probe.setInterval(1);
    const std::uint32_t t0 = host.now();
    shoot(*ui->board.federo[1]); // the 2 meets the 2 in row 5
    probe.setInterval(0);

    // The explosion stands over the cell met, 15 pixels higher, and plays for 1.1 seconds.
    std::uint32_t first = 0, last = 0;
    int frames = 0;
    for (const Sample& s : seen)
        if (s.bomb && s.bombLeft == 13 + 61 && s.bombTop == 162 + 5 * 59 - 15) {
            if (!first) first = s.t;
            last = s.t;
            frames = std::max(frames, s.frame);
        }
    ASSERT_NE(first, 0u) << "no explosion seen";
    EXPECT_GE(last - first, 1000u);
    EXPECT_LE(last - first, 1110u);
    EXPECT_GT(frames, 5);
    // Then the top strip, two cells wide, slides in from the left in steps of 20 pixels.
    std::vector<int> lefts;
    for (const Sample& s : seen)
        if (s.extra && s.extraWidth == 2 * 61 && (lefts.empty() || lefts.back() != s.extraLeft))
            lefts.push_back(s.extraLeft);
    EXPECT_EQ(lefts, (std::vector<int>{13 - 61, 13 - 41, 13 - 21, 13 - 1, 13}));
    EXPECT_GT(host.now() - t0, 1100u + 4 * 33 + 100);
}

// The start button let go, a shot that stops, a shot that explodes: every presented rectangle
// is mostly pixels that changed (no full-width strips for one column, no unchanged button).
TEST_F(Shots, PresentOnlyWhatChanged)
{
    const platform::HeadlessHost::WindowRecord* w = host.window(f->windowId());
    ASSERT_NE(w, nullptr);
    const int before = w->looseRects;
    startLevel();
    shoot(*ui->board.federo[0]); // stops
    shoot(*ui->board.federo[1]); // explodes
    shoot(*ui->board.federu[0]); // stops
    std::string examples;
    for (const platform::Rect& r : w->looseExamples)
        examples += " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + "@" + std::to_string(r.left) +
                    "," + std::to_string(r.top);
    EXPECT_EQ(w->looseRects - before, 0) << "loose:" << examples;
}

// After a shot the launcher under the resting pointer is armed again: the next click, without
// a move of the mouse, fires once more.
TEST_F(Shots, LauncherUnderTheRestingPointerFiresAgain)
{
    startLevel();
    for (const platform::Image* launcher : {ui->board.federo[2].get(), ui->board.federu[7].get()}) {
        shoot(*launcher);
        EXPECT_EQ(launcher->cursor(), rules::pointerFinger) << "not armed after the shot";
        const std::int32_t pkt = ui->state.pkt;
        host.press();
        run(20);
        host.release();
        ASSERT_NO_FATAL_FAILURE(waitForShotEnd());
        EXPECT_NE(ui->state.pkt, pkt) << "the second click did not fire";
    }
}

TEST_F(Shots, LaunchersStayInertOnTheIdleBoard)
{
    const platform::Point p = centreOf(*ui->board.federo[3]);
    host.movePointer(p);
    run(20);
    EXPECT_EQ(ui->board.federo[3]->cursor(), rules::pointerDefault);
    host.press();
    host.release();
    run(500);
    EXPECT_FALSE(ui->state.frei);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(row(r), (std::array<int, 13>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

} // namespace
