// The start-up error window: its layout, shape, texts, drag and the two ways to close it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "platform/timer.h"
#include "startup/screen_error_window.h"

namespace {

using startup::TFormy;

// Sets up a simulated 992 x 1080 desktop, an application on it and a window that is built but not
// yet shown. A test first queues pointer and key events with their times in ms, then calls
// showModal(), which works through them until one closes the window. What is checked afterwards
// comes from the window, from the host's record of it and from the host's clock. An event that
// closes the window has to be in the queue, or showModal() would not return.
class Formy : public ::testing::Test {
protected:
    Formy() : host({992, 1080}), app(host)
    {
        assets::registerAll();
        f = std::make_unique<TFormy>();
    }
    // Shows the window modally; returns when it closed (the script must close it).
    void showModal() { f->showModal(); }
    const platform::HeadlessHost::WindowRecord& rec() const { return *host.window(f->windowId()); }
    // A client point of the window where it will be shown: centred on the screen.
    static platform::Point onScreen(int x, int y) { return {(992 - 422) / 2 + x, (1080 - 231) / 2 + y}; }

    // The order matters: the application is built on the host, and destruction runs backwards, so
    // the window goes first and the host last.
    platform::HeadlessHost host;
    platform::Application app;
    std::unique_ptr<TFormy> f;
};

TEST_F(Formy, Layout)
{
    EXPECT_EQ(f->clientWidth(), 422);
    EXPECT_EQ(f->clientHeight(), 231);
    EXPECT_EQ(f->schild->left(), 0);
    EXPECT_EQ(f->schild->top(), 0);
    // 422 - 40 - 17 = 365, so the button is as far from the right edge as from the top: 17 pixels.
    EXPECT_EQ(f->fehler->left(), 422 - 40 - 17);
    EXPECT_EQ(f->fehler->top(), 17);
    EXPECT_EQ(f->fehler->width(), 40);
    EXPECT_EQ(f->Label2->left(), 51);
    EXPECT_EQ(f->Label2->top(), 85);
    EXPECT_EQ(f->Label1->left(), (422 - f->Label1->width()) / 2);
    EXPECT_EQ(f->Label1->top(), 30);
    EXPECT_EQ(f->Label3->left(), 51);
    EXPECT_EQ(f->Label3->top(), 155);
    EXPECT_EQ(f->Label1->caption(), "Kalotta");
    // The message names 995 x 985 although 993 x 981 is accepted.
    EXPECT_EQ(f->Label2->caption(), "Die Bildschirmaufl\xC3\xB6sung muss\rmindestens 995 x 985 betragen.");
    EXPECT_EQ(f->Label3->caption(), "Das Programm wird abgebrochen");
    // Two lines.
    EXPECT_GT(f->Label2->height(), 2 * f->Label3->height() - 4);
    EXPECT_TRUE(f->alwaysOnTop());
    EXPECT_EQ(f->color(), TFormy::keyColour);
}

TEST_F(Formy, AZoomMessageFitsThePlate)
{
    // The longest one: the largest factor, four-digit sizes.
    TFormy z(TFormy::zoomTooLargeText(400, 3972, 3924));
    EXPECT_EQ(z.Label2->left(), 51);
    EXPECT_LE(z.Label2->right(), z.fehler->left() + z.fehler->width());
    EXPECT_LT(z.Label2->bottom(), z.Label3->top());
    EXPECT_EQ(z.clientWidth(), 422);
}

TEST_F(Formy, ShownCentredAndShaped)
{
    host.keyUp(platform::keyEscape, 0, 100);
    showModal();
    EXPECT_EQ(f->left(), (992 - 422) / 2);
    EXPECT_EQ(f->top(), (1080 - 231) / 2);
    // Red is the lowest byte of a colour, so 0x0000FFFF is full red and green without blue:
    // yellow.
    EXPECT_EQ(rec().shapeKey, std::optional<platform::Color>(0x0000FFFFu));
    // The presented image: yellow corners (cut away by the shape), the plate inside.
    const platform::Bitmap& img = host.presented(f->windowId());
    EXPECT_EQ(img.pixel(0, 0), 0x0000FFFFu);
    EXPECT_EQ(img.pixel(211, 200), 0x00C0C0FFu);
}

struct KeyCase {
    int key;
    platform::ShiftState shift;
    bool closes;
};
// Test listings name the case, not the bytes of the table row.
void PrintTo(const KeyCase& k, std::ostream* os) { *os << "key " << k.key << " shift " << k.shift; }
class FormyKeys : public Formy, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormyKeys, EscapeReturnAndSpaceCloseWhateverModifiersAreHeld)
{
    const KeyCase c = GetParam();
    host.keyUp(c.key, c.shift, 100);
    // A key that must not close the window needs this later Escape to end the modal loop. The
    // clock then tells which of the two closed it: below 1000 for the key itself, 1000 or more for
    // the Escape.
    if (!c.closes) host.keyUp(platform::keyEscape, 0, 1000);
    showModal();
    EXPECT_EQ(host.now() >= 1000, !c.closes);
    EXPECT_FALSE(f->visible());
}

INSTANTIATE_TEST_SUITE_P(Keys, FormyKeys,
                         ::testing::Values(KeyCase{platform::keyEscape, 0, true},
                                           KeyCase{platform::keyEscape, platform::ssShift, true},
                                           KeyCase{platform::keyEscape, platform::ssCtrl | platform::ssAlt, true},
                                           KeyCase{platform::keyReturn, 0, true}, KeyCase{platform::keySpace, 0, true},
                                           KeyCase{platform::keyReturn, platform::ssShift, true},
                                           KeyCase{'X', 0, false}, KeyCase{platform::keyTab, 0, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                             // The shift state is part of the name because Escape and Return occur
                             // with several, and gtest wants each name once.
                             return "key" + std::to_string(i.param.key) + "_shift" + std::to_string(i.param.shift);
                         });

TEST_F(Formy, CloseButtonClosesNoSoonerThan100msAfterItsRelease)
{
    host.movePointer(onScreen(365 + 20, 17 + 20), 50);
    host.press(platform::MouseButton::Right, 60);
    host.release(platform::MouseButton::Right, 200);
    bool pressedShift = false;
    // The shift by one pixel exists only while the button is held, so it is read from inside the
    // press. This handler replaces the window's own and therefore calls fehlerMouseDown itself.
    f->fehler->onMouseDown = [this, &pressedShift](platform::Control&, platform::MouseButton b, platform::ShiftState,
                                                   int, int) {
        f->fehlerMouseDown(b);
        pressedShift = f->fehler->left() == 366 && f->fehler->top() == 18;
    };
    showModal();
    EXPECT_TRUE(pressedShift);
    EXPECT_EQ(f->fehler->left(), 365);
    EXPECT_EQ(f->fehler->top(), 17);
    // Released at 200, plus the 100 ms delay.
    EXPECT_GE(host.now(), 300u);
    EXPECT_FALSE(f->visible());
}

TEST_F(Formy, LeftPressOnTheTextDragsRightPressDoesNot)
{
    // Queued first but due last: events take effect by their time, so both drags are over before
    // this closes the window.
    host.keyUp(platform::keyEscape, 0, 2000);
    // Right button on the plate: stays.
    host.movePointer(onScreen(20, 200), 10);
    host.press(platform::MouseButton::Right, 20);
    host.movePointer(onScreen(60, 230), 30);
    host.release(platform::MouseButton::Right, 40);
    // Left button on Label3: follows the pointer.
    host.movePointer(onScreen(60, 160), 500);
    host.press(platform::MouseButton::Left, 510);
    host.movePointer(onScreen(110, 180), 520);
    host.movePointer(onScreen(160, 200), 530);
    host.release(platform::MouseButton::Left, 540);
    const int left0 = (992 - 422) / 2, top0 = (1080 - 231) / 2;
    // -1 is no expected position, so a probe that never fired fails the test.
    int leftAfterRight = -1, topAfterRight = -1;
    platform::Timer probe;
    probe.onTimer = [&] {
        leftAfterRight = host.windowBounds(f->windowId()).left;
        topAfterRight = host.windowBounds(f->windowId()).top;
        // Interval 0 stops the timer after one reading. At 300 it falls between the right release
        // at 40 and the left press at 510.
        probe.setInterval(0);
    };
    probe.setInterval(300);
    showModal();
    EXPECT_EQ(leftAfterRight, left0);
    EXPECT_EQ(topAfterRight, top0);
    const platform::Rect b = host.windowBounds(f->windowId());
    // The pointer went from (60, 160) to (160, 200) in two moves, so the window ends 100 further
    // right and 40 lower, at (385, 464).
    EXPECT_EQ(b.left, left0 + 100);
    EXPECT_EQ(b.top, top0 + 40);
}

TEST_F(Formy, LeftPressOnTheCloseButtonNeverDrags)
{
    host.movePointer(onScreen(385, 37), 10);
    host.press(platform::MouseButton::Left, 20);
    host.movePointer(onScreen(335, 67), 30);
    host.movePointer(onScreen(285, 97), 40);
    // By now the pointer is 100 pixels left of the button's centre, yet the release still has to
    // close the window, as no Escape is queued here.
    host.release(platform::MouseButton::Left, 50);
    showModal();
    EXPECT_FALSE(f->visible());
    const platform::Rect b = host.windowBounds(f->windowId());
    EXPECT_EQ(b.left, (992 - 422) / 2);
    EXPECT_EQ(b.top, (1080 - 231) / 2);
}

} // namespace
