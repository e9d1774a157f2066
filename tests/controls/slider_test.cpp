// The slider: range, stops and the setters' cross-checks, the configuring phase, the drag with
// its grab offset, the tinted thumb and the painted track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "controls/slider.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_host.h"

using controls::TSlider;
using platform::Color;
using platform::MouseButton;

namespace {

class Slider : public ::testing::Test {
protected:
    static void SetUpTestSuite() { assets::registerAll(); }

    Slider()
    {
        form.setClientWidth(300);
        form.setClientHeight(200);
        form.setColor(ground);
    }

    // A slider with its reports counted.
    TSlider& make()
    {
        slider = std::make_unique<TSlider>(form);
        slider->OnPosition = [this](TSlider& s) { reports.push_back(s.Position()); };
        return *slider;
    }

    // The slider's pixels as the window shows them.
    Color at(int x, int y)
    {
        const platform::Bitmap image = form.windowImage();
        return image.pixel(slider->left() + x, slider->top() + y);
    }

    static constexpr Color ground = 0x00204060;
    platform::HeadlessHost host;
    platform::Application app{host};
    platform::Form form;
    std::unique_ptr<TSlider> slider;
    std::vector<int> reports;
};

void press(TSlider& s, int x) { s.mouseDown(MouseButton::Left, platform::ssLeft, x, 5); }
void move(TSlider& s, int x) { s.mouseMove(platform::ssLeft, x, 5); }
void release(TSlider& s, int x) { s.mouseUp(MouseButton::Left, 0, x, 5); }

} // namespace

TEST_F(Slider, NewControl)
{
    TSlider& s = make();
    EXPECT_EQ(s.width(), 113);
    EXPECT_EQ(s.height(), 10);
    EXPECT_TRUE(s.Waagerecht());
    EXPECT_EQ(s.Min(), 0);
    EXPECT_EQ(s.Max(), 100);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.thumbPlace(), 2);
    EXPECT_EQ(s.UntererAnschlag(), -2147483647);
    EXPECT_EQ(s.ObererAnschlag(), 2147483647);
    EXPECT_EQ(s.Farbe(), 0x00EFEFEFu);
    EXPECT_EQ(s.Randfarbe(), 0x00666666u);
    EXPECT_EQ(s.Schieberfarbe(), 0x00FFFFFFu);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Slider, PositionToThumbAndDragToPosition)
{
    TSlider& s = make();
    s.setmi(10);
    s.setma(100);
    s.setpo(55);
    EXPECT_EQ(s.thumbPlace(), 52);

    struct Case {
        int x;
        int position, thumb;
    };
    // The press lands beside the thumb, so its middle pixel (offset 4) goes under the pointer.
    const Case cases[] = {
        {0, 10, 2}, {200, 100, 102}, {6, 10, 2}, {106, 100, 102}, {56, 55, 52}, {7, 11, 3},
    };
    for (const Case& c : cases) {
        s.setpo(c.x < 50 ? 100 : 10); // start away from the target
        press(s, c.x);
        EXPECT_EQ(s.Position(), c.position) << "x " << c.x;
        EXPECT_EQ(s.thumbPlace(), c.thumb) << "x " << c.x;
        release(s, c.x);
    }
}

TEST_F(Slider, RoundingTiesToEven)
{
    TSlider& s = make();
    s.setWidth(63); // 50 pixels of travel for 0..100
    struct Case {
        int position, thumb;
    };
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{5, 4}, Case{99, 52}, Case{100, 52}}) {
        s.setpo(c.position);
        EXPECT_EQ(s.thumbPlace(), c.thumb) << "position " << c.position;
    }
    // And back from a drag: 100 pixels of travel for 0..50 give halves on odd places.
    s.setWidth(113);
    s.setma(50);
    s.setpo(0);
    press(s, 100);
    EXPECT_EQ(s.Position(), 47);
    struct Back {
        int thumb, position;
    };
    for (const Back b : {Back{3, 0}, Back{5, 2}, Back{7, 2}, Back{9, 4}}) {
        move(s, b.thumb + 4);
        ASSERT_EQ(s.thumbPlace(), b.thumb);
        EXPECT_EQ(s.Position(), b.position) << "thumb " << b.thumb;
    }
}

TEST_F(Slider, GrabOffsetDuringADrag)
{
    TSlider& s = make();
    s.setpo(50); // thumb at 52
    ASSERT_EQ(s.thumbPlace(), 52);
    press(s, 55); // 3 pixels into the thumb: held there
    EXPECT_EQ(s.thumbPlace(), 52);
    EXPECT_EQ(s.Position(), 50);
    move(s, 65);
    EXPECT_EQ(s.thumbPlace(), 62);
    move(s, 25);
    EXPECT_EQ(s.thumbPlace(), 22);
    // Past the start the middle pixel takes over from the grab offset.
    move(s, -30);
    EXPECT_EQ(s.thumbPlace(), 2);
    move(s, 30);
    EXPECT_EQ(s.thumbPlace(), 26);
    release(s, 30);
    move(s, 80); // no drag after the release
    EXPECT_EQ(s.thumbPlace(), 26);

    // The pixel just after the thumb still counts as a grab; one further does not.
    s.setpo(50);
    press(s, 52 + 9);
    EXPECT_EQ(s.thumbPlace(), 52);
    release(s, 61);
    press(s, 52 + 10);
    EXPECT_EQ(s.thumbPlace(), 58);
    release(s, 62);
}

TEST_F(Slider, RangeAndStopCrossChecks)
{
    TSlider& s = make();
    s.setmi(100); // at or above Max
    EXPECT_EQ(s.Min(), 99);
    EXPECT_EQ(s.Position(), 99); // Min above the position pulls it up
    s.setma(50);                 // at or below Min
    EXPECT_EQ(s.Max(), 100);
    s.setmi(0);
    s.setma(-5);
    EXPECT_EQ(s.Max(), 1);
    EXPECT_EQ(s.Position(), 1);

    TSlider& t = make();
    t.setmi(10);
    t.setau(30);
    EXPECT_EQ(t.Position(), 30); // the stop above the position pulls it up
    t.setpo(20);
    EXPECT_EQ(t.Position(), 30);
    t.setau(5); // a stop below Min: Min wins
    t.setpo(7);
    EXPECT_EQ(t.Position(), 10);
    t.setao(60);
    t.setpo(80);
    EXPECT_EQ(t.Position(), 60);
    t.setau(200); // above Max and the upper stop
    EXPECT_EQ(t.UntererAnschlag(), 59);
    t.setao(0); // below Min and the lower stop
    EXPECT_EQ(t.ObererAnschlag(), 60);

    // A drag ends at the stops, with the thumb put back where the position belongs.
    TSlider& d = make();
    d.setao(40);
    press(d, 100);
    EXPECT_EQ(d.Position(), 40);
    EXPECT_EQ(d.thumbPlace(), 42);
}

TEST_F(Slider, ReportsOnlyChanges)
{
    TSlider& s = make();
    s.setpo(0);
    s.setpo(40);
    s.setpo(40);
    s.setao(60);
    s.setpo(90);   // clamps to 60
    s.setpo(95);   // clamps to 60 again: no report
    press(s, 200); // still 60
    move(s, 10);
    EXPECT_EQ(reports, (std::vector<int>{40, 60, 4}));
}

TEST_F(Slider, ConfiguringThenLoaded)
{
    TSlider& s = make();
    s.beginConfigure();
    s.setpo(150); // no range check yet
    EXPECT_EQ(s.Position(), 150);
    s.setma(10); // the position follows a Max below it
    s.setmi(20); // no cross-check: Min above Max
    EXPECT_EQ(s.Min(), 20);
    EXPECT_EQ(s.Max(), 10);
    EXPECT_EQ(s.Position(), 20);
    s.setWidth(40); // and no resize rule
    s.setHeight(30);
    EXPECT_EQ(s.height(), 30);
    s.setmi(0);
    s.setma(100);
    s.setpo(50);
    reports.clear();
    s.loaded();
    EXPECT_EQ(reports, (std::vector<int>{50})); // once, although it did not change since
    s.setWidth(113);
    EXPECT_EQ(s.height(), 10); // the resize rule runs from now on
}

TEST_F(Slider, ResizeKeepsThePosition)
{
    TSlider& s = make();
    s.setpo(50);
    EXPECT_EQ(s.thumbPlace(), 52);
    s.setWidth(213);
    EXPECT_EQ(s.thumbPlace(), 102);
    s.setHeight(30);
    EXPECT_EQ(s.height(), 10);
    s.setWidth(3);
    EXPECT_EQ(s.width(), 15);
    EXPECT_EQ(s.thumbPlace(), 3); // 50 * 2 / 100 + 2
    EXPECT_EQ(reports, (std::vector<int>{50}));
}

TEST_F(Slider, OrientationSwapsTheSize)
{
    TSlider& s = make();
    s.setpo(100);
    s.setwaagsenk(false);
    EXPECT_EQ(s.width(), 10);
    EXPECT_EQ(s.height(), 113);
    EXPECT_EQ(s.thumbPlace(), 102);
    s.mouseDown(MouseButton::Left, platform::ssLeft, 5, 0); // vertical: y counts
    EXPECT_EQ(s.Position(), 0);
    s.mouseUp(MouseButton::Left, 0, 5, 0);
    s.setwaagsenk(true);
    EXPECT_EQ(s.width(), 113);
    EXPECT_EQ(s.height(), 10);
}

TEST_F(Slider, DisabledAndInactive)
{
    TSlider& s = make();
    int downs = 0, ups = 0;
    s.OnMouseDown = [&](TSlider&, MouseButton, platform::ShiftState, int, int) { ++downs; };
    s.OnMouseUp = [&](TSlider&, MouseButton, platform::ShiftState, int, int) { ++ups; };

    s.setEnabled(false);
    s.setmi(20);
    s.setma(50);
    EXPECT_EQ(s.Min(), 0);
    EXPECT_EQ(s.Max(), 100);
    s.setpo(70); // still taken while Aktiv
    EXPECT_EQ(s.Position(), 70);
    s.setEnabled(true);

    s.seta(false);
    press(s, 10);
    EXPECT_EQ(s.Position(), 70);
    EXPECT_FALSE(s.dragging());
    release(s, 10);
    s.setwaagsenk(false);
    EXPECT_TRUE(s.Waagerecht());
    s.setpo(30); // enabled, so taken
    EXPECT_EQ(s.Position(), 30);
    s.setEnabled(false);
    s.setpo(40); // neither enabled nor Aktiv
    EXPECT_EQ(s.Position(), 30);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 1);

    s.setEnabled(true);
    s.seta(true);
    press(s, 10);
    release(s, 10);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
}

TEST_F(Slider, ThumbTint)
{
    TSlider& s = make();
    platform::Bitmap plain;
    ASSERT_TRUE(plain.loadFromResource("waag"));
    ASSERT_EQ(plain.size(), (platform::Size{9, 10}));
    auto same = [](const platform::Bitmap& a, const platform::Bitmap& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same(s.horizontalThumb(), plain));

    s.setbFarbe(0x0039D200);
    const platform::Bitmap& t = s.horizontalThumb();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 9; ++x) {
            const Color p = plain.pixel(x, y), q = t.pixel(x, y);
            ASSERT_EQ(platform::redOf(q), platform::redOf(p) * 0x00 / 255);
            ASSERT_EQ(platform::greenOf(q), platform::greenOf(p) * 0xD2 / 255);
            ASSERT_EQ(platform::blueOf(q), platform::blueOf(p) * 0x39 / 255);
        }
    }
    // A new colour starts from the untinted pictures; white gives them back.
    s.setbFarbe(0x00000000);
    s.setbFarbe(0x00FFFFFF);
    EXPECT_TRUE(same(s.horizontalThumb(), plain));
    platform::Bitmap senk;
    ASSERT_TRUE(senk.loadFromResource("senk"));
    EXPECT_TRUE(same(s.verticalThumb(), senk));
}

TEST_F(Slider, BevelColours)
{
    EXPECT_EQ(controls::hell(0), 50);
    EXPECT_EQ(controls::hell(210), 255);
    EXPECT_EQ(controls::dunkel(30), 0);
    EXPECT_EQ(controls::dunkel(200), 164);
    EXPECT_EQ(controls::Aufhellen(0x0089E08D), platform::rgb(0xBF, 0xFF, 0xBB));
    EXPECT_EQ(controls::Abdunkeln(0x0089E08D), platform::rgb(0x69, 0xBC, 0x65));
}

TEST_F(Slider, PaintedTrackAndThumb)
{
    TSlider& s = make();
    s.setLeft(20);
    s.setTop(30);
    s.setFarbe(0x0089E08D);
    s.setbc(0x00000040);
    const Color fh = controls::Aufhellen(0x0089E08D), fd = controls::Abdunkeln(0x0089E08D);
    s.setpo(50); // thumb at 52..60, away from the places looked at
    const int w = s.width();

    EXPECT_EQ(at(50, 0), ground);
    EXPECT_EQ(at(50, 9), ground);
    EXPECT_EQ(at(50, 1), 0x00000040u);
    EXPECT_EQ(at(50, 8), 0x00000040u);
    EXPECT_EQ(at(50, 4), 0x0089E08Du);
    EXPECT_EQ(at(50, 5), 0x0089E08Du);
    EXPECT_EQ(at(2, 2), fh);
    EXPECT_EQ(at(w - 3, 2), fh);
    EXPECT_NE(at(w - 2, 2), fh);
    EXPECT_EQ(at(1, 3), fh);
    EXPECT_EQ(at(w - 2, 3), fh);
    EXPECT_EQ(at(2, 7), fd);
    EXPECT_EQ(at(1, 6), fd);
    EXPECT_EQ(at(w - 2, 6), fd);
    EXPECT_EQ(at(0, 0), ground); // rounded corner

    // The thumb: its picture at its place, its corners taking what lies beneath.
    const int st = s.thumbPlace();
    const platform::Bitmap& thumb = s.horizontalThumb();
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 8; ++x) ASSERT_EQ(at(st + x, y), thumb.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(at(st, 0), ground);
    EXPECT_EQ(at(st + 8, 9), ground);

    // Disabled or inactive: the track without a thumb.
    s.setEnabled(false);
    EXPECT_EQ(at(st + 4, 4), 0x0089E08Du);
    EXPECT_EQ(at(st + 4, 2), fh);
    s.setEnabled(true);
    s.seta(false);
    EXPECT_EQ(at(st + 4, 5), 0x0089E08Du);

    // Vertical: the same bands turned.
    s.seta(true);
    s.setwaagsenk(false);
    const int h = s.height();
    EXPECT_EQ(at(0, 50), ground);
    EXPECT_EQ(at(1, 20), 0x00000040u);
    EXPECT_EQ(at(2, 2), fh);
    EXPECT_EQ(at(3, h - 2), fh);
    EXPECT_EQ(at(7, 2), fd);
    EXPECT_EQ(at(6, h - 2), fd);
    const platform::Bitmap& vthumb = s.verticalThumb();
    EXPECT_EQ(at(4, s.thumbPlace() + 4), vthumb.pixel(4, 4));
}
