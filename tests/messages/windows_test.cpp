// The three message windows: layout, pictures, frames, texts, placement over the board, drag,
// close button and close effects.
#include "../window/lifecycle_fixture.h"

namespace windowtest {
namespace {

using Messages = GameTest;

// Everything here is read before a window is first shown, so these sizes and places come from the
// construction of the forms alone. The order matters as well as the places: the last entry of
// controls() is the one drawn on top.
TEST_F(Messages, EachWindowHasItsSizeOrderAndPlaces)
{
    struct Case {
        const char* what;
        messages::MessageForm* w;
        int width, height, ausLeft, titleLeft, titleTop;
        platform::Point emblem;
        platform::Size emblemSize;
    };
    const Case cases[] = {
        {"level done", &form2(), 495, 258, 436, 145, 36, {24, 25}, {79, 79}},
        {"info error", &form3(), 630, 294, 571, 202, 56, {22, 20}, {75, 68}},
        {"time up", &form4(), 521, 270, 462, 148, 32, {24, 32}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.w->clientWidth(), c.width);
        EXPECT_EQ(c.w->clientHeight(), c.height);
        EXPECT_EQ(c.w->caption(), "Kalotta");
        EXPECT_FALSE(c.w->visible());
        // The background keeps 12 pixels free on each side for the frame, so the 495 by 258 window
        // has a picture area of 471 by 234 at (12, 12).
        EXPECT_EQ(c.w->Image2().boundsRect(), platform::Rect::ofSize(12, 12, c.width - 24, c.height - 24));
        // In all three windows the button starts 59 pixels from the right edge (495 - 436, 630 -
        // 571, 521 - 462). With its width of 38 that leaves 21 pixels beside it.
        EXPECT_EQ(c.w->aus().left(), c.ausLeft);
        EXPECT_EQ(c.w->aus().top(), 19);
        EXPECT_EQ(c.w->aus().width(), 38);
        EXPECT_EQ(c.w->aus().cursor(), rules::pointerFinger);
        EXPECT_EQ(c.w->Image1().left(), c.titleLeft);
        EXPECT_EQ(c.w->Image1().top(), c.titleTop);
        EXPECT_EQ(c.w->Image1().width(), 225);
        EXPECT_EQ(c.w->Image1().cursor(), window::pointerPfl);
        EXPECT_EQ(c.w->Image3().left(), c.emblem.x);
        EXPECT_EQ(c.w->Image3().top(), c.emblem.y);
        EXPECT_EQ(c.w->Image3().width(), c.emblemSize.width);
        EXPECT_EQ(c.w->Image3().height(), c.emblemSize.height);
        EXPECT_EQ(c.w->cursor(), window::pointerNorm);
        // The emblem lies on top of everything.
        EXPECT_EQ(c.w->controls().back(), &c.w->Image3());
    }
    EXPECT_EQ(form2().Image1().hint(), "Verschieben");
    EXPECT_EQ(form3().Image1().hint(), "");
}

TEST_F(Messages, TextsAreCentredWithTheirOffsetCopies)
{
    // The labels are centred by the width of their text, so the places below hold only after
    // prepare has set the caption. The second call with 3 shows that the same window is laid out
    // anew, and that the colour of Label4 follows the number given: black for 2, red for 3.
    form2().prepare(2);
    auto& g = form2();
    EXPECT_EQ(g.Label1->caption(), "Level 2 geschafft");
    EXPECT_EQ(g.Label1->left(), (495 - g.Label1->width()) / 2);
    EXPECT_EQ(g.Label1->top(), 168);
    EXPECT_EQ(g.Label2->left(), g.Label1->left() - 2);
    EXPECT_EQ(g.Label2->top(), 166);
    EXPECT_EQ(g.Label3->caption(), "Gratulation");
    EXPECT_EQ(g.Label3->font().height, 40);
    EXPECT_EQ(g.Label3->left(), (495 - g.Label3->width()) / 2);
    EXPECT_EQ(g.Label3->top(), 116);
    EXPECT_EQ(g.Label4->left(), g.Label3->left() - 2);
    EXPECT_EQ(g.Label4->font().color, 0x00000000u);
    form2().prepare(3);
    EXPECT_EQ(g.Label4->font().color, 0x000000FFu);
    EXPECT_EQ(g.Label1->left(), (495 - g.Label1->width()) / 2);

    // This window is checked without a prepare call, its text being fixed. Label1 is placed from
    // the bottom edge, ending 77 pixels above it, so its top moves with the height of the font.
    auto& i = form3();
    EXPECT_EQ(i.Label1->caption(), "Fehler beim \xC3\x96"
                                   "ffnen der INFO-Datei");
    EXPECT_EQ(i.Label1->font().color, 0x00000000u);
    EXPECT_EQ(i.Label2->font().color, 0x0084D7FBu);
    EXPECT_EQ(i.Label1->left(), (630 - i.Label1->width()) / 2);
    EXPECT_EQ(i.Label1->top(), 294 - i.Label1->height() - 77);
    EXPECT_EQ(i.Label2->left(), i.Label1->left() - 2);
    EXPECT_EQ(i.Label2->top(), i.Label1->top() - 2);

    // In the time-up window the black copy lies up and left of the blue text.
    auto& z = form4();
    EXPECT_EQ(z.Label1->caption(), "Die Zeit ist abgelaufen");
    EXPECT_EQ(z.Label1->font().color, 0x00FFD295u);
    EXPECT_EQ(z.Label2->font().color, 0x00000000u);
    EXPECT_EQ(z.Label1->left(), (521 - z.Label1->width()) / 2);
    EXPECT_EQ(z.Label1->top(), 168);
    EXPECT_EQ(z.Label2->left(), z.Label1->left() - 2);
    EXPECT_EQ(z.Label2->top(), 166);
}

TEST_F(Messages, BackgroundsAreTintedCopiesAndFramesAreDrawn)
{
    const platform::Bitmap& wood = form2().Image2().picture();
    // The picture is 388 pixels wide although its control is 471, so the loops below must run over
    // the bitmap's own size. A wrong width ends the test before pixels are compared.
    ASSERT_EQ(wood.width(), 388);
    const platform::Bitmap& rot = form3().Image2().picture();
    const platform::Bitmap& blau = form4().Image2().picture();
    bool colourful = false;
    for (int y = 0; y < wood.height(); y += 17)
        for (int x = 0; x < wood.width(); x += 13) {
            const platform::Color c = wood.pixel(x, y);
            // The weights add up to 256, so the shift by 8 gives a grey from 0 to 255. Each tint
            // then scales that grey: white gives u = 255, which becomes (254, 159, 167) in the
            // info-error window and (0, 0, 214) in the time-up window.
            const unsigned u =
                (77u * platform::redOf(c) + 151u * platform::greenOf(c) + 28u * platform::blueOf(c)) >> 8;
            colourful = colourful || platform::redOf(c) != platform::blueOf(c);
            EXPECT_EQ(rot.pixel(x, y), platform::rgb(std::uint8_t((0xFFu * u) >> 8), std::uint8_t((0xA0u * u) >> 8),
                                                     std::uint8_t((0xA8u * u) >> 8)));
            EXPECT_EQ(blau.pixel(x, y), platform::rgb(0, 0, std::uint8_t((0xD7u * u) >> 8)));
        }
    EXPECT_TRUE(colourful) << "the level-done window keeps its colours";
    // Only the background is tinted: at this point the title picture is the same in both windows.
    EXPECT_EQ(form3().Image1().picture().pixel(100, 16), form2().Image1().picture().pixel(100, 16));

    // Both pointers name the same window, once for its form side (size, id, hide) and once for
    // showOverBoard.
    struct FrameColours {
        messages::MessageForm* w;
        window::MessageWindow* m;
        platform::Color light, shadow;
    };
    for (const auto& r : {FrameColours{&form2(), &form2(), 0x0000CCCC, 0x00006666},
                          FrameColours{&form3(), &form3(), 0x000033EE, 0x00000060},
                          FrameColours{&form4(), &form4(), 0x00EE3300, 0x00004000}}) {
        r.m->showOverBoard();
        run(5);
        const platform::Bitmap& picture = host.presented(r.w->windowId());
        ASSERT_EQ(picture.width(), r.w->clientWidth());
        // The last valid pixel indices, 494 and 257 for the level-done window.
        const int W = picture.width() - 1, H = picture.height() - 1;
        // The outer edge is light at the top left and dark at the bottom right, which looks
        // raised. Six pixels further in the two colours swap sides, and column 11 is the last one
        // before the background begins at 12.
        EXPECT_EQ(picture.pixel(0, 0), r.light);
        EXPECT_EQ(picture.pixel(W, H), r.shadow);
        EXPECT_EQ(picture.pixel(6, 40), r.shadow) << "the inner band is sunken";
        EXPECT_EQ(picture.pixel(W - 6, 40), r.light);
        EXPECT_EQ(picture.pixel(11, 40), r.shadow);
        r.w->hide();
    }
}

TEST_F(Messages, ShownOverTheBoardEachTimeAndDraggedByTheTitle)
{
    auto& g = form2();
    g.prepare(1);
    g.showOverBoard();
    run(5);
    // The window is centred in a 793 by 708 area that starts at (12, 162) in the main window. For
    // 495 by 258 this gives 161 to the right of and 387 below the main window's corner.
    const int left = f->left() + 12 + (793 - 495) / 2, top = f->top() + 162 + (708 - 258) / 2;
    EXPECT_EQ(g.left(), left);
    EXPECT_EQ(g.top(), top);

    // The right button does not drag.
    dragBy(g.Image1(), 40, 30, MouseButton::Right);
    EXPECT_EQ(host.window(g.windowId())->bounds.left, left);

    dragBy(g.Image1(), 40, 30);
    EXPECT_EQ(host.window(g.windowId())->bounds.left, left + 40);
    EXPECT_EQ(host.window(g.windowId())->bounds.top, top + 30);

    // Showing the window again puts it back in the centre, so the place it was dragged to is not
    // kept.
    g.hideWindow();
    run(5);
    g.showOverBoard();
    run(5);
    EXPECT_EQ(host.window(g.windowId())->bounds.left, left);
    EXPECT_EQ(host.window(g.windowId())->bounds.top, top);
}

TEST_F(Messages, CloseButtonMovesBackSoundsToItsEndAndCloses)
{
    auto& w = form3();
    // The cover is put up first, so that finding it gone after the close means something.
    ui->abdecken();
    w.showOverBoard();
    run(5);
    const int left = w.aus().left(), top = w.aus().top();
    press(w.aus(), MouseButton::Right);
    EXPECT_EQ(w.aus().left(), left + 1);
    EXPECT_EQ(w.aus().top(), top + 1);
    host.clearSounds();
    // Nothing runs the clock between this reading and the check below. The release itself must
    // therefore let the whole sound pass before it returns.
    const std::uint32_t t = host.now();
    release(MouseButton::Right);
    EXPECT_EQ(w.aus().left(), left);
    EXPECT_FALSE(w.visible()) << "a right click closes it too";
    EXPECT_FALSE(ui->cover.Panel1->visible());
    ASSERT_EQ(host.sounds().size(), 1u);
    EXPECT_TRUE(host.sounds()[0].synchronous);
    EXPECT_GE(host.now(), t + host.sounds()[0].durationMs);

    // A left release away from the button still closes it.
    w.showOverBoard();
    run(5);
    dragBy(w.aus(), 100, 100);
    EXPECT_FALSE(w.visible());
}

TEST_F(Messages, SilentCloseWithTheSoundOff)
{
    click(*ui->title.tonb);
    // The click toggles the sound, so this makes sure it ended up off before the silence is
    // tested.
    ASSERT_FALSE(ui->volume.soundOn());
    form4().showOverBoard();
    run(5);
    host.clearSounds();
    const std::uint32_t t = host.now();
    click(form4().aus());
    EXPECT_FALSE(form4().visible());
    EXPECT_TRUE(host.sounds().empty());
    // With no synchronous sound to wait for, the close takes less than 20 ms of host time.
    EXPECT_LT(host.now(), t + 20);
}

TEST_F(Messages, EachWindowClosedByTheDesktopLeavesTheMainWindowUsable)
{
    // Alt+F4 or the window manager closes a window past its close button: the close effects
    // alone must still take the cover away.
    struct Case {
        const char* what;
        messages::MessageForm& w;
        window::MessageWindow& asShown;
    };
    const Case cases[] = {
        {"level done", form2(), form2()}, {"info error", form3(), form3()}, {"time up", form4(), form4()}};
    for (const auto& c : cases) {
        ui->abdecken();
        c.asShown.showOverBoard();
        run(5);
        host.closeRequest(c.w.windowId());
        run(5);
        EXPECT_FALSE(c.w.visible()) << c.what;
        EXPECT_FALSE(ui->cover.Panel1->visible()) << c.what;
        // No level was started here, and the close effects must not set one running.
        EXPECT_FALSE(ui->run.lauf) << c.what;
    }
}

TEST_F(Messages, InfoErrorCloseResumesOnlyARunningLevel)
{
    click(*ui->options.zeitb);
    // Idle: nothing resumes.
    ui->setPausedSeconds(100);
    form3().showOverBoard();
    run(5);
    click(form3().aus());
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);

    startLevel();
    struct Case {
        std::int32_t zeitmerk;
        unsigned timer;
    };
    // Only a positive number of paused seconds starts the clock again: 0 and -1 leave the timer
    // off, 50 sets it to its one-second interval.
    for (const auto& c : {Case{0, 0}, Case{-1, 0}, Case{50, 1000}}) {
        // The timer is stopped in each round, so an interval of 1000 afterwards can only come from
        // the close, not from startLevel or the round before.
        ui->stopClockTimer();
        ui->setPausedSeconds(c.zeitmerk);
        ui->abdecken();
        form3().showOverBoard();
        run(5);
        click(form3().aus());
        EXPECT_FALSE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), c.timer) << c.zeitmerk;
    }
}

TEST_F(Messages, InfoErrorHiddenByTheLevelEndDoesNotResumeTheClock)
{
    startLevel();
    // With one point left, a single exploding shot ends the level.
    ui->setPointsLeft(1);
    const int exploding = columnAbove(true);
    ASSERT_GE(exploding, 0);
    // The info button fails during the explosion.
    host.setOpenDocumentResult([](const std::string&) { return false; });
    bool shown = false;
    // The info-error window is already hidden again when the test looks, so its appearance is
    // recorded here. Without this the test would also pass if the window had never come up.
    form3().onShow = [&](platform::Form&) { shown = true; };
    // The click is set for 300 ms ahead and must be placed before the shot, so that it falls into
    // the explosion.
    clickAt(*ui->title.frage, host.now() + 300);
    shootAbove(exploding);
    ASSERT_TRUE(runUntil([&] { return form2().visible(); }, 5000));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form3().visible());
    // The cover stays up because the level-done window now needs it: hiding the info-error window
    // must neither remove it nor restart the clock, as its ordinary close would.
    EXPECT_TRUE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
}

} // namespace
} // namespace windowtest
