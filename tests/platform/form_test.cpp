// Forms on the headless backend: paint order, the window image, damage-limited presents, the
// pointer's routing (capture, enter and leave, clicks), hints and pointer shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_host.h"
#include "platform/resources.h"

using namespace platform;

namespace {

constexpr Color ground = 0x00336600;
constexpr Color red = 0x000000FF;
constexpr Color blue = 0x00FF0000;

struct Forms : ::testing::Test {
    Forms()
    {
        form.setLeft(100);
        form.setTop(50);
        form.setClientWidth(200);
        form.setClientHeight(150);
        form.setColor(ground);
    }
    Point screen(int x, int y) const { return {100 + x, 50 + y}; }

    // An image showing a plain colour.
    std::unique_ptr<Image> block(Container& parent, Rect r, Color c)
    {
        auto img = std::make_unique<Image>(parent);
        img->setAutoSize(true);
        img->setPicture(Bitmap(r.width(), r.height(), c));
        img->setLeft(r.left);
        img->setTop(r.top);
        return img;
    }

    HeadlessHost host{{800, 600}};
    Application app{host};
    Form form;
    std::vector<std::string> log;

    void record(Control& c, const std::string& name)
    {
        c.onMouseEnter = [this, name](Control&) { log.push_back("enter " + name); };
        c.onMouseLeave = [this, name](Control&) { log.push_back("leave " + name); };
        c.onMouseDown = [this, name](Control&, MouseButton, ShiftState s, int x, int y) {
            log.push_back("down " + name + " " + std::to_string(x) + "," + std::to_string(y) +
                          ((s & ssLeft) ? " L" : ""));
        };
        c.onMouseUp = [this, name](Control&, MouseButton, ShiftState s, int x, int y) {
            log.push_back("up " + name + " " + std::to_string(x) + "," + std::to_string(y) +
                          ((s & ssLeft) ? " L" : ""));
        };
        c.onClick = [this, name](Control&) { log.push_back("click " + name); };
    }
};

} // namespace

TEST_F(Forms, PaintOrderBringToFrontAndTheWindowImage)
{
    auto a = block(form, {10, 10, 60, 60}, red);
    auto b = block(form, {40, 40, 90, 90}, blue);
    form.onPaint = [](Form& f) {
        f.canvas().penColor = clWhite;
        f.canvas().moveTo(0, 0);
        f.canvas().lineTo(200, 0);
    };
    Bitmap img = form.windowImage();
    EXPECT_EQ(img.pixel(50, 50), blue); // later above earlier
    EXPECT_EQ(img.pixel(20, 20), red);
    EXPECT_EQ(img.pixel(100, 100), ground);
    EXPECT_EQ(img.pixel(5, 0), clWhite); // onPaint draws the background
    a->bringToFront();
    EXPECT_EQ(form.windowImage().pixel(50, 50), red);
    a->sendToBack();
    EXPECT_EQ(form.windowImage().pixel(50, 50), blue);
    b->hide();
    EXPECT_EQ(form.windowImage().pixel(50, 50), red);

    // A panel lies above the plain controls of its parent and clips its children.
    Panel p(form);
    p.setBounds(45, 45, 20, 20);
    p.setColor(clBlack);
    p.sendToBack();
    auto inner = block(p, {-5, 5, 10, 10}, clWhite);
    img = form.windowImage();
    EXPECT_EQ(img.pixel(50, 50), clWhite);
    EXPECT_EQ(img.pixel(45, 60), clBlack);
    EXPECT_EQ(img.pixel(44, 52), red); // the child does not leak out of its panel

    // A part composed alone is that part of the whole, pixel for pixel (background, panel,
    // its clipped child and the plain controls alike).
    for (const Rect part : {Rect{40, 0, 70, 70}, Rect{0, 140, 200, 150}, Rect{44, 50, 46, 62}}) {
        const Bitmap alone = form.windowImage(part);
        ASSERT_EQ(alone.width(), part.width());
        ASSERT_EQ(alone.height(), part.height());
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                ASSERT_EQ(alone.pixel(x, y), img.pixel(part.left + x, part.top + y)) << x << "," << y;
    }

    p.setAlignClient(true);
    EXPECT_EQ(p.width(), 200);
    EXPECT_EQ(p.height(), 150);
}

TEST_F(Forms, OnlyWhatChangedIsRecomposedAndPresented)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    form.show();
    const HeadlessHost::WindowRecord* w = host.window(form.windowId());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->bounds, Rect::ofSize(100, 50, 200, 150));
    EXPECT_EQ(host.presented(form.windowId()).pixel(15, 15), red);
    const int presents = w->presents;

    app.processMessages(); // nothing changed: nothing presented
    EXPECT_EQ(w->presents, presents);

    a->setLeft(100); // moved: its old and new place
    app.processMessages();
    EXPECT_EQ(w->presents, presents + 1);
    Rect all;
    for (const Rect& r : w->lastDirty) all = all.unite(r);
    EXPECT_EQ(all, (Rect{10, 10, 120, 30}));
    EXPECT_EQ(host.presented(form.windowId()).pixel(15, 15), ground);

    // Drawing into the picture is picked up without a property call; only the pixels that
    // changed are presented.
    a->picture().canvas().brushColor = blue;
    a->picture().canvas().fillRect({0, 0, 5, 5});
    app.processMessages();
    EXPECT_EQ(w->lastDirty, (std::vector<Rect>{{100, 10, 105, 15}}));
    EXPECT_EQ(host.presented(form.windowId()).pixel(101, 11), blue);
    EXPECT_EQ(w->looseRects, 0);
}

// What is recomposed but looks as it did is not presented; far-apart changes inside one wide
// control are presented apart; a repaint the desktop asks for presents everything.
TEST_F(Forms, PresentsOnlyPixelsThatChanged)
{
    auto strip = block(form, {0, 100, 200, 130}, red);
    auto button = block(form, {10, 10, 40, 30}, blue);
    form.show();
    const HeadlessHost::WindowRecord* w = host.window(form.windowId());
    const int presents = w->presents;

    button->setLeft(11); // pressed and let go before the next flush
    button->setLeft(10);
    app.processMessages();
    EXPECT_EQ(w->presents, presents) << "an unchanged area was presented";

    strip->picture().setPixel(2, 3, blue);
    strip->picture().setPixel(190, 20, blue);
    app.processMessages();
    EXPECT_EQ(w->presents, presents + 1);
    EXPECT_EQ(w->lastDirty, (std::vector<Rect>{{2, 103, 3, 104}, {190, 120, 191, 121}}));

    form.invalidate(); // as on an expose
    app.processMessages();
    EXPECT_EQ(w->lastDirty, (std::vector<Rect>{{0, 0, 200, 150}}));
    EXPECT_EQ(host.presented(form.windowId()).pixel(190, 120), blue);
}

// A hidden window keeps no picture; shown again it presents all of it as it stands then.
TEST_F(Forms, ShownAgainAfterChangesWhileHidden)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    form.show();
    form.hide();
    a->setLeft(100);
    form.setColor(blue);
    app.processMessages();
    form.show();
    const Bitmap& shown = host.presented(form.windowId());
    EXPECT_EQ(shown.pixel(15, 15), blue);
    EXPECT_EQ(shown.pixel(105, 15), red);
    EXPECT_EQ(shown.pixel(199, 149), blue);
}

// A picture loaded by name has its size at once and is made again after its window was
// hidden; one drawn into keeps what was drawn.
TEST_F(Forms, PicturesByNameAreMadeAgainUnlessDrawnInto)
{
    // 2 x 1 pixels, 24-bit: red, blue.
    static const std::uint8_t bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40,   0,    0, 0, 2, 0, 0,
                                       0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 8, 0,    0,    0, 0, 0, 0, 0,
                                       0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
    static const Resource table[] = {{ResourceType::Bitmap, "TWOPIXELS", bmp}};
    addResources(table);
    Image plain(form), drawn(form);
    plain.setAutoSize(true);
    drawn.setAutoSize(true);
    ASSERT_TRUE(plain.loadPicture("twopixels"));
    ASSERT_TRUE(drawn.loadPicture("TwoPixels"));
    EXPECT_FALSE(plain.loadPicture("nopixels"));
    drawn.setLeft(10);
    EXPECT_EQ(plain.width(), 2);
    EXPECT_EQ(plain.height(), 1);
    form.show();
    drawn.picture().setPixel(0, 0, clWhite);
    app.processMessages();
    form.hide();
    form.show();
    const Bitmap& shown = host.presented(form.windowId());
    EXPECT_EQ(shown.pixel(0, 0), red);
    EXPECT_EQ(shown.pixel(1, 0), blue);
    EXPECT_EQ(shown.pixel(10, 0), clWhite) << "a picture drawn into was made anew";
    EXPECT_EQ(shown.pixel(11, 0), blue);
}

TEST_F(Forms, LabelSizesItselfToItsCaption)
{
    Label l(form);
    l.setFont({"Arial", 27, true, red});
    l.setCaption("Punkte:");
    EXPECT_EQ(l.width(), 100);
    EXPECT_EQ(l.height(), 31);
    l.setCaption("Level:\rPunkte:");
    EXPECT_EQ(l.width(), 100);
    EXPECT_EQ(l.height(), 62);
    l.setWidth(20); // auto-sized: the text decides
    EXPECT_EQ(l.width(), 100);
    l.setAutoSize(false);
    l.setCaption("Schwierig:");
    EXPECT_EQ(l.width(), 100);
    // Opaque by default: its box shows its colour; transparent lets the form through.
    l.setAutoSize(true);
    l.setCaption(" N ");
    l.setColor(blue);
    EXPECT_EQ(form.windowImage().pixel(1, 1), blue);
    l.setTransparent(true);
    EXPECT_EQ(form.windowImage().pixel(1, 1), ground);
}

TEST_F(Forms, ImageAutoSizeStretchAndTransparency)
{
    Image img(form);
    img.setBounds(0, 0, 40, 40);
    Bitmap pic(10, 10, clWhite);
    pic.setPixel(2, 2, red);
    img.setTransparent(true);
    img.setPicture(pic); // keeps the image's transparency
    EXPECT_TRUE(img.picture().transparent());
    EXPECT_EQ(img.width(), 40); // no auto-size
    Bitmap out = form.windowImage();
    EXPECT_EQ(out.pixel(0, 0), ground);
    EXPECT_EQ(out.pixel(2, 2), red);
    img.setStretch(true);
    out = form.windowImage();
    EXPECT_EQ(out.pixel(9, 9), red); // 4 x 4 per source pixel
    EXPECT_EQ(out.pixel(11, 11), red);
    img.setAutoSize(true);
    EXPECT_EQ(img.width(), 10);
    img.picture().setSize(20, 5); // sizes follow the picture at once
    EXPECT_EQ(img.width(), 20);
    EXPECT_EQ(img.height(), 5);
}

TEST_F(Forms, PressCapturesReleaseGoesToThePressedControl)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    auto b = block(form, {50, 10, 70, 30}, blue);
    record(*a, "a");
    record(*b, "b");
    form.show();
    host.movePointer(screen(15, 15));
    host.press();
    host.movePointer(screen(60, 20));
    host.release();
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "down a 5,5 L", "leave a", "up a 50,10"}));

    log.clear();
    host.click(screen(55, 12));
    host.click(screen(55, 12), MouseButton::Right);
    host.runFor(app, 1);
    // b was entered while a held the pointer, so it hears no enter (the capture rule).
    EXPECT_EQ(log, (std::vector<std::string>{"down b 5,2 L", "click b", "up b 5,2", "down b 5,2", "up b 5,2"}));

    // Disabled controls pass the pointer to what lies beneath.
    log.clear();
    b->setEnabled(false);
    host.movePointer(screen(58, 12));
    host.click(screen(58, 12));
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"leave b"}));
}

// The background that got the press keeps it: a control the pointer crosses or is released
// over hears nothing, so no button fires from a release alone.
TEST_F(Forms, PressOnTheBackgroundKeepsMovesAndReleaseFromTheControls)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    record(*a, "a");
    form.onMouseMove = [this](Form&, ShiftState, int x, int y) {
        log.push_back("form move " + std::to_string(x) + "," + std::to_string(y));
    };
    form.onMouseUp = [this](Form&, MouseButton, ShiftState, int x, int y) {
        log.push_back("form up " + std::to_string(x) + "," + std::to_string(y));
    };
    form.show();
    host.movePointer(screen(100, 100));
    host.press();
    host.movePointer(screen(15, 15));
    host.release();
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"form move 100,100", "form move 15,15", "form up 15,15"}));

    // Once every button is up the control under the pointer is reached again.
    log.clear();
    host.click(screen(16, 16));
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down a 6,6 L", "click a", "up a 6,6"}));
}

TEST_F(Forms, EnterLeaveAndTheWindowEdge)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    auto b = block(form, {30, 10, 50, 30}, blue);
    record(*a, "a");
    record(*b, "b");
    form.show();
    for (int x : {5, 12, 29, 30, 49}) host.movePointer(screen(x, 20));
    host.movePointer({10, 10}); // off the window
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));

    // A control that moves away from a resting pointer hears of it once the loop is idle.
    log.clear();
    host.movePointer(screen(15, 20));
    host.runFor(app, 1);
    a->setLeft(100);
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a"}));
}

TEST_F(Forms, HintsAndPointerShapes)
{
    CursorImage finger{2, 2, std::vector<std::uint8_t>(16, 255), {0, 0}};
    CursorImage norm{2, 2, std::vector<std::uint8_t>(16, 128), {1, 1}};
    ASSERT_TRUE(app.registerCursor(100, finger));
    ASSERT_TRUE(app.registerCursor(99, norm));
    auto a = block(form, {10, 10, 30, 30}, red);
    a->setHint("Programm beenden");
    a->setCursor(100);
    form.setCursor(99);
    int hintEvents = 0;
    app.onHint = [&] { ++hintEvents; };
    form.show();

    host.movePointer(screen(15, 15));
    host.runFor(app, 1);
    EXPECT_EQ(app.hint(), "Programm beenden");
    EXPECT_EQ(host.pointerShape(), app.cursorImage(100));
    host.movePointer(screen(16, 15));
    host.runFor(app, 1);
    EXPECT_EQ(hintEvents, 1); // only changes are reported
    host.movePointer(screen(100, 100));
    host.runFor(app, 1);
    EXPECT_EQ(app.hint(), "");
    EXPECT_EQ(host.pointerShape(), app.cursorImage(99));

    app.setScreenCursor(-1); // the screen-wide override
    EXPECT_TRUE(host.pointerHidden());
    app.setScreenCursor(0);
    EXPECT_FALSE(host.pointerHidden());
    host.movePointer({700, 500}); // off every window: the system arrow
    host.runFor(app, 1);
    EXPECT_EQ(host.pointerShape(), nullptr);
}

TEST_F(Forms, RefreshPointerGivesOneFreshMoveAndCannotLoop)
{
    auto a = block(form, {10, 10, 30, 30}, red);
    int moves = 0;
    ShiftState lastShift = 0;
    a->onMouseMove = [&](Control&, ShiftState s, int, int) {
        ++moves;
        lastShift = s;
        app.refreshPointer(); // like a handler that refreshes on every move
    };
    form.show();
    host.movePointer(screen(15, 15));
    host.runFor(app, 1);
    EXPECT_EQ(moves, 2); // the real move, then the one refresh it asked for
    host.keyDown(keyShift);
    host.runFor(app, 1);
    app.refreshPointer();
    host.runFor(app, 1);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(lastShift, ssShift); // held keys and buttons come with it
}

TEST_F(Forms, KeysShowAndCloseAndModal)
{
    std::vector<std::string> events;
    form.onShow = [&](Form&) { events.push_back("show"); };
    form.onActivate = [&](Form&) { events.push_back("activate"); };
    form.onKeyUp = [&](Form&, int key, ShiftState s) {
        events.push_back("key " + std::to_string(key) + " " + std::to_string(s));
    };
    form.onClose = [&](Form&) { events.push_back("close"); };
    form.setCaption("Kalotta");
    form.show();
    host.keyDown(keyEscape);
    host.keyUp(keyEscape);
    host.keyUp(keyEscape, ssShift);
    host.runFor(app, 1);
    EXPECT_EQ(app.findForm("Kalotta"), &form);
    EXPECT_TRUE(form.isActive());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "key 27 0", "key 27 1"}));
    events.clear();

    Form dialog;
    dialog.setClientWidth(50);
    dialog.setClientHeight(50);
    int dialogClicks = 0;
    dialog.onMouseUp = [&](Form& d, MouseButton, ShiftState, int, int) {
        ++dialogClicks;
        d.close();
    };
    int formClicks = 0;
    form.onMouseUp = [&](Form&, MouseButton, ShiftState, int, int) { ++formClicks; };
    host.click(screen(150, 140), MouseButton::Left, host.now() + 5); // not the dialog: ignored
    host.click({10, 10}, MouseButton::Left, host.now() + 10);        // the dialog at 0, 0
    EXPECT_EQ(dialog.showModal(), 1);
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(formClicks, 0);
    EXPECT_FALSE(dialog.visible());
    host.runFor(app, 1);
    EXPECT_TRUE(form.isActive()); // back to the window beneath

    events.clear();
    form.close();
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(events, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(app.terminated()); // not the main form of run(): closing only hides it
}

TEST_F(Forms, DraggedByPointerAndShownUnderARestingPointer)
{
    auto strip = block(form, {0, 0, 200, 20}, red);
    strip->onMouseDown = [this](Control&, MouseButton b, ShiftState, int, int) {
        if (b == MouseButton::Left) form.startMoveByPointer();
    };
    form.show();
    host.movePointer(screen(10, 10));
    host.press();
    host.movePointer(screen(40, 30));
    host.movePointer(screen(60, 5));
    host.release();
    host.movePointer(screen(200, 200)); // after the release the window stays
    host.runFor(app, 1);
    EXPECT_EQ(form.left(), 150);
    EXPECT_EQ(form.top(), 45);
    EXPECT_EQ(host.window(form.windowId())->bounds, Rect::ofSize(150, 45, 200, 150));

    // A window that appears under the pointer hears of it without a move.
    Form other;
    other.setLeft(700);
    other.setTop(500);
    other.setClientWidth(50);
    other.setClientHeight(50);
    auto b = block(other, {0, 0, 50, 50}, blue);
    record(*b, "b");
    host.movePointer({710, 510});
    host.runFor(app, 1);
    other.show();
    host.runFor(app, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
    other.hide();
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "leave b"}));
    // With nothing left to happen, runUntil gives up at its limit instead of stalling.
    EXPECT_FALSE(host.runUntil(
        app, [] { return false; }, 500));
}
