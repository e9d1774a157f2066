// kalotta_demo: one borderless window of the layer on the desktop — a caption, a button that
// counts its clicks, a ball moved by a timer, a hint line, a drag strip; Escape closes it.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/sdl/sdl_host.h"
#include "platform/timer.h"

using namespace platform;

namespace {

// Builds one window entirely from locals of main: the host first, then the application, the form,
// and its controls and timer. The handlers are lambdas that hold references to these locals and do
// all the work once app.run has control. They only change properties such as captions and
// positions; the form's flush later finds what differs and repaints it. The locals are destroyed
// in reverse order, so the controls go before the form, and the form before the application and
// host its destructor calls.
constexpr Color ground = 0x00336600;
constexpr Color light = 0x0000BB00;
constexpr Color shadow = 0x00004400;
constexpr int fingerShape = 100;

// The corners outside the round rectangle keep the form's own background colour, so they blend in
// with it.
Bitmap buttonPicture(Color face)
{
    Bitmap b(140, 36, ground);
    Canvas& c = b.canvas();
    c.penColor = clWhite;
    c.brushColor = face;
    c.roundRect(0, 0, 140, 36, 14, 14);
    return b;
}

// A small hand-made pointer: a white arrow with a black rim.
CursorImage arrowPointer()
{
    CursorImage img;
    img.width = img.height = 16;
    // Zero bytes leave a pixel fully transparent; only the pixels drawn below get an alpha of 255.
    img.rgba.assign(16 * 16 * 4, 0);
    // Row y covers x from 0 to y / 2 + 1: row 0 has two pixels, both rim, row 2 has the first
    // white one at x = 1, and row 13 is a black base of eight.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x <= y / 2 + 1 && x < 16; ++x) {
            std::uint8_t* p = &img.rgba[std::size_t((y * 16 + x) * 4)];
            const bool rim = x == 0 || x == y / 2 + 1 || y == 13;
            p[0] = p[1] = p[2] = rim ? 0 : 255;
            p[3] = 255;
        }
    return img;
}

} // namespace

int main()
{
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "kalotta_demo: %s\n", error.c_str());
        return 1;
    }
    // Must exist before any Form, whose constructor registers itself with the application.
    Application app(*host);
    app.setTitle("Kalotta demo");
    app.registerCursor(fingerShape, arrowPointer());

    Form form;
    form.setCaption("Kalotta demo");
    form.setClientWidth(480);
    form.setClientHeight(320);
    const Size screen = app.screenSize();
    // Centring needs the size set above: on a screen 1920 wide, a form of 480 starts at 720.
    form.setLeft((screen.width - form.width()) / 2);
    form.setTop((screen.height - form.height()) / 2);
    form.setColor(ground);
    // Runs once for each damaged area with the canvas clipped to it, so it draws the whole bevel
    // every time: six nested one-pixel frames, light on the left and top, dark on the right and
    // bottom. The controls are painted over it afterwards.
    form.onPaint = [](Form& f) {
        Canvas& c = f.canvas();
        for (int i = 0; i < 6; ++i) {
            c.penColor = light;
            c.moveTo(i, f.height() - 1 - i);
            c.lineTo(i, i);
            c.lineTo(f.width() - 1 - i, i);
            c.penColor = shadow;
            c.lineTo(f.width() - 1 - i, f.height() - 1 - i);
            c.lineTo(i, f.height() - 1 - i);
        }
    };
    // Escape together with a modifier is ignored.
    form.onKeyUp = [](Form& f, int key, ShiftState s) {
        if (key == keyEscape && s == 0) f.close();
    };

    Label title(form);
    title.setFont({"Arial", 27, true, 0x000EDA74});
    title.setTransparent(true);
    title.setCaption("Kalotta — window layer");
    title.setLeft((form.width() - title.width()) / 2);
    title.setTop(20);
    title.setCursor(fingerShape);
    title.setHint("Drag the window by its title");
    title.onMouseDown = [&form](Control&, MouseButton b, ShiftState, int, int) {
        if (b == MouseButton::Left) form.startMoveByPointer();
    };

    Image button(form);
    button.setAutoSize(true);
    button.setTransparent(true);
    button.setPicture(buttonPicture(0x0000A400));
    button.setLeft(40);
    button.setTop(90);
    button.setCursor(fingerShape);
    button.setHint("Count a click");
    Label count(form);
    count.setFont({"Arial", 16, true, clWhite});
    count.setTransparent(true);
    int clicks = 0;
    // Centres the label again on each call, because the text grows, as from "Clicks: 9" to
    // "Clicks: 10".
    auto showCount = [&] {
        count.setCaption("Clicks: " + std::to_string(clicks));
        count.setLeft(button.left() + (button.width() - count.width()) / 2);
        count.setTop(button.top() + (button.height() - count.height()) / 2);
    };
    showCount();
    button.onMouseDown = [&](Control& c, MouseButton, ShiftState, int, int) { showPressed(c); };
    button.onMouseUp = [&](Control& c, MouseButton, ShiftState, int, int) { showReleased(c); };
    // The form calls click() before mouseUp(), so the count rises before showReleased runs.
    button.onClick = [&](Control&) {
        ++clicks;
        showCount();
    };
    count.bringToFront();

    Image close(form);
    close.setAutoSize(true);
    close.setTransparent(true);
    close.setPicture(buttonPicture(0x000033EE));
    close.setLeft(300);
    close.setTop(90);
    close.setCursor(fingerShape);
    close.setHint("Close the demo (or press Escape)");
    // Closing hides the form but destroys nothing, so the form can still deliver the mouse-up to
    // this button afterwards.
    close.onClick = [&form](Control&) { form.close(); };
    Label closeText(form);
    closeText.setFont({"Arial", 16, true, clWhite});
    closeText.setTransparent(true);
    closeText.setCaption("Close");
    closeText.setLeft(close.left() + (close.width() - closeText.width()) / 2);
    closeText.setTop(close.top() + (close.height() - closeText.height()) / 2);

    // A ball that runs along a track, moved by a timer.
    Image track(form);
    track.setAutoSize(true);
    Bitmap trackPicture(400, 40, 0x00141420);
    track.setPicture(trackPicture);
    track.setLeft(40);
    track.setTop(170);
    Image ball(form);
    ball.setAutoSize(true);
    ball.setTransparent(true);
    Bitmap ballPicture(36, 36, clWhite);
    ballPicture.canvas().penColor = 0x00000080;
    ballPicture.canvas().brushColor = 0x000000FF;
    ballPicture.canvas().ellipse(0, 0, 36, 36);
    ball.setPicture(ballPicture);
    // Two pixels below the track's top, which centres 36 in 40.
    ball.setTop(172);
    int place = 0, step = 4;
    Timer mover;
    mover.onTimer = [&] {
        place += step;
        // The ball's left edge may travel 400 - 36 = 364 pixels; in steps of 4 it lands exactly on
        // 364 after 91 ticks, turns, and next stands at 360.
        if (place <= 0 || place >= 400 - 36) step = -step;
        // The next flush damages both the old and the new place; they overlap, so one step merges
        // into a strip 40 wide and 36 high.
        ball.setLeft(40 + place);
    };
    mover.setInterval(25);
    ball.setLeft(40);

    Label hint(form);
    hint.setFont({"Arial", 16, true, 0x000EDA74});
    hint.setTransparent(true);
    hint.setTop(250);
    app.onHint = [&] {
        hint.setCaption(app.hint());
        // Done after the caption is set, since each hint has its own width.
        hint.setLeft((form.width() - hint.width()) / 2);
    };

    app.run(form);
    return 0;
}
