// TSlider: setters with their cross-checks, the drag with its grab offset, the tinted thumb and
// the bevelled track.
#include "controls/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace controls {

using platform::Color;

namespace {

constexpr int thickness = 10;   // thickness of the control
constexpr int leastLength = 15; // least length
constexpr int thumbLength = 9;  // length of the thumb
constexpr Color fallbackGrey = 0x00A0A0A0;

// Colours given to the setters are plain $00BBGGRR values; the top byte carries nothing here.
Color toRgb(Color c) { return c & 0x00FFFFFFu; }

// Round to the nearest integer, ties to the even neighbour, kept inside the integer range.
int roundEven(double v)
{
    // Converting NaN or an out-of-range double to int is undefined, so both are caught before the
    // cast.
    if (std::isnan(v)) return 0;
    // Ties go to even in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(r);
}

// The size check matters because paint writes the thumb's corners at fixed pixel positions.
void loadThumb(platform::Bitmap& bmp, const char* name, int w, int h)
{
    // Without the picture (a build without assets) the thumb is a plain grey block of its size,
    // so the control still works.
    if (!bmp.loadFromResource(name) || bmp.width() != w || bmp.height() != h) {
        bmp = platform::Bitmap(w, h, fallbackGrey);
    }
}

} // namespace

// Both limits keep the later cast to a byte from wrapping: 239 lightens to 255, not 289, and
// darkens to 203.
int hell(int c) { return std::min(c + 50, 255); }
int dunkel(int c) { return std::max(c - 36, 0); }

Color Aufhellen(Color c)
{
    c = toRgb(c);
    return platform::rgb(std::uint8_t(hell(platform::redOf(c))), std::uint8_t(hell(platform::greenOf(c))),
                         std::uint8_t(hell(platform::blueOf(c))));
}

Color Abdunkeln(Color c)
{
    c = toRgb(c);
    return platform::rgb(std::uint8_t(dunkel(platform::redOf(c))), std::uint8_t(dunkel(platform::greenOf(c))),
                         std::uint8_t(dunkel(platform::blueOf(c))));
}

TSlider::TSlider(platform::Container& parent) : platform::Control(parent)
{
    setWidth(113); // the resize rule makes it 10 high
    stelle = 2;
    down = false;
    laden();
    // White is the neutral tint, so it matches the untinted pictures just loaded.
    sf = 0x00FFFFFF;
    bc = 0x00666666;
    hig = 0x00EFEFEF;
    faerben();
    invalidate();
}

TSlider::~TSlider() = default;

// Until loaded() is called, the limit setters skip their checks against each other, setpo skips mi
// and ma, and resizing corrects nothing, so properties can arrive in any order.
void TSlider::beginConfigure() { configuring_ = true; }

// Forces one report, so the handler learns the starting position even if it equals the last one
// reported.
void TSlider::loaded()
{
    configuring_ = false;
    ev(true);
}

int TSlider::length() const { return wg ? width() : height(); }

void TSlider::laden()
{
    loadThumb(bmw, "waag", thumbLength, thickness);
    loadThumb(bms, "senk", thickness, thumbLength);
}

void TSlider::faerben()
{
    fh = Aufhellen(hig);
    fd = Abdunkeln(hig);
}

// merk is the position last reported; without b, an unchanged position stays silent. It is stored
// after the handler returns and so takes in a change the handler itself made.
void TSlider::ev(bool b)
{
    if (b || merk != posi) {
        if (OnPosition) OnPosition(*this);
        merk = posi;
    }
}

// Maps posi from mi..ma onto thumb positions 2..e - 11; the 13 is the thumb's 9 pixels plus 2 free
// at each end. With length 113, range 0..100 and posi 50, the thumb goes to 50 * 100 / 100 + 2 =
// 52. An empty range or a length without travel leaves stelle as it was.
void TSlider::setstelle()
{
    const int e = length();
    if (ma == mi || e - 13 <= 0) return;
    // Exact integer products before the division (64 bits, so wide ranges cannot overflow).
    const std::int64_t numerator = (std::int64_t(posi) - mi) * (e - 13);
    stelle = roundEven(double(numerator) / double(std::int64_t(ma) - mi) + 2.0);
}

// Setting a size in here can lead back into this method, which inResize_ cuts short. The thumb is
// placed last because its travel depends on the final length.
void TSlider::resized()
{
    if (configuring_ || inResize_) return;
    inResize_ = true;
    if (wg) {
        if (height() != thickness) setHeight(thickness);
        if (width() < leastLength) setWidth(leastLength);
    } else {
        if (width() != thickness) setWidth(thickness);
        if (height() < leastLength) setHeight(leastLength);
    }
    inResize_ = false;
    setstelle();
    invalidate();
}

// The inverse of setstelle: the pointer less its grab offset gives the thumb's place, and that
// gives posi. At length 113 and range 0..100, pointer 56 with offset 4 gives stelle 52 and posi
// 50. If the range is wider than the travel, posi moves in steps: 0..1000 over 100 pixels goes by
// tens.
void TSlider::schieben(int x, int y)
{
    const int before = posi;
    const int p = wg ? x : y;
    const int e = length();
    stelle = p - diff;
    // At either end the offset returns to 4, so the thumb is held by its middle when the pointer
    // comes back.
    if (stelle < 2) {
        stelle = 2;
        diff = 4;
    } else if (stelle > e - 11) {
        stelle = e - 11;
        diff = 4;
    }
    if (e - 13 > 0) {
        const std::int64_t numerator = (std::int64_t(ma) - mi) * (std::int64_t(stelle) - 2);
        posi = roundEven(double(numerator) / double(e - 13) + double(mi));
    }
    // The range au..ao can be narrower than mi..ma; setstelle then pulls the thumb back to the
    // limit instead of leaving it under the pointer.
    if (posi < au) {
        posi = au;
        setstelle();
    } else if (posi > ao) {
        posi = ao;
        setstelle();
    }
    if (posi != before) ev(false);
    invalidate();
}

void TSlider::mouseDown(platform::MouseButton b, platform::ShiftState s, int x, int y)
{
    if (!enabled() || !a) return;
    down = true;
    const int p = wg ? x : y;
    if (p < stelle || p > stelle + thumbLength) {
        diff = 4; // the thumb's middle jumps under the pointer
    } else {
        diff = p - stelle; // held where it was grabbed
    }
    // Moves before calling the handler, so OnMouseDown already sees the new position.
    schieben(x, y);
    if (OnMouseDown) OnMouseDown(*this, b, s, x, y);
}

void TSlider::mouseMove(platform::ShiftState, int x, int y)
{
    if (down) schieben(x, y);
}

void TSlider::mouseUp(platform::MouseButton b, platform::ShiftState s, int x, int y)
{
    down = false;
    if (OnMouseUp) OnMouseUp(*this, b, s, x, y);
}

// Clamps to au..ao first and to mi..ma second, so the outer range wins if the two disagree. A
// request clamped back to the position already reported raises no event.
void TSlider::setpo(int i)
{
    if (!a && !enabled()) return;
    if (i == posi) return;
    if (i < au) i = au;
    if (i > ao) i = ao;
    posi = i;
    if (!configuring_) {
        if (posi > ma) {
            posi = ma;
        } else if (posi < mi) {
            posi = mi;
        }
    }
    setstelle();
    ev(false);
    invalidate();
}

// Keeps mi below ma: with ma at 100, a request for 100 becomes 99. A position left below the new
// minimum moves through setpo and is reported; otherwise only the thumb is placed anew, since the
// scale has changed.
void TSlider::setmi(int i)
{
    if (!enabled()) return;
    if (i == mi) return;
    if (!configuring_ && i >= ma) i = ma - 1;
    mi = i;
    if (mi > posi) {
        setpo(mi);
    } else {
        setstelle();
    }
    invalidate();
}

// Mirrors setmi: the maximum stays at least one above mi, and a position beyond it is brought down
// through setpo.
void TSlider::setma(int i)
{
    if (!enabled()) return;
    if (i == ma) return;
    if (!configuring_ && i <= mi) i = mi + 1;
    ma = i;
    if (ma < posi) {
        setpo(ma);
    } else {
        setstelle();
    }
    invalidate();
}

// Stays below both ma and ao, whichever is smaller: with ma 100 and ao 80, a request for 90
// becomes 79. The scale does not depend on au, so the thumb moves only if posi must.
void TSlider::setau(int i)
{
    if (i == au) return;
    if (!configuring_) {
        if (i >= ma) i = ma - 1;
        if (i >= ao) i = ao - 1;
    }
    au = i;
    if (au > posi) setpo(au);
    invalidate();
}

// The counterpart of setau, kept above both mi and au.
void TSlider::setao(int i)
{
    if (i == ao) return;
    if (!configuring_) {
        if (i <= mi) i = mi + 1;
        if (i <= au) i = au + 1;
    }
    ao = i;
    if (posi > ao) setpo(ao);
    invalidate();
}

void TSlider::setwaagsenk(bool b)
{
    if (!a) return;
    if (b == wg) return;
    // Set before the sizes change, so that resized() already applies the rules of the new
    // direction.
    wg = b;
    if (!configuring_) {
        if (b) {
            // The old length is read first, because setting the width can make resized() cut the
            // height to 10. A slider of 10 by 113 thus becomes 113 by 10.
            const int before = height();
            setWidth(before);
            setHeight(thickness);
        } else {
            const int before = width();
            setHeight(before);
            setWidth(thickness);
        }
    }
    invalidate();
}

// Together with enabled(), this flag decides whether the thumb is drawn and whether a press starts
// a drag.
void TSlider::seta(bool b)
{
    if (b == a) return;
    a = b;
    invalidate();
}

void TSlider::setbc(Color c)
{
    if (c == bc) return;
    bc = c;
    invalidate();
}

void TSlider::setFarbe(Color c)
{
    if (c == hig) return;
    hig = c;
    // The bevel's light and dark edges derive from this colour and have to follow it.
    faerben();
    invalidate();
}

// Tinting multiplies each channel, so a second tint on top of the first would darken it further;
// hence the reload. A channel of 160 under a tint of 128 becomes 160 * 128 / 255 = 80, rounded
// down.
void TSlider::setbFarbe(Color c)
{
    if (c == sf) return;
    laden(); // start again from the untinted pictures
    sf = toRgb(c);
    const unsigned r = platform::redOf(sf), g = platform::greenOf(sf), b = platform::blueOf(sf);
    for (platform::Bitmap* bmp : {&bmw, &bms}) {
        for (int y = 0; y < bmp->height(); ++y) {
            // Rows hold three bytes per pixel in the order blue, green, red.
            std::uint8_t* row = bmp->scanLine(y);
            for (int x = 0; x < bmp->width(); ++x) {
                row[3 * x + 0] = std::uint8_t(row[3 * x + 0] * b / 255);
                row[3 * x + 1] = std::uint8_t(row[3 * x + 1] * g / 255);
                row[3 * x + 2] = std::uint8_t(row[3 * x + 2] * r / 255);
            }
        }
    }
    invalidate();
}

// The track must be drawn before the thumb, whose corner pixels are read back from the canvas.
// They are written into the stored bitmap itself and so have to be renewed at every paint.
void TSlider::paint(platform::Canvas& c)
{
    c.brushStyle = platform::BrushStyle::Solid;
    c.brushColor = hig;
    c.penColor = bc;
    const bool showThumb = enabled() && a;
    if (wg) {
        const int w = width();
        c.roundRect(0, 1, w, 9, 5, 5);
        c.penColor = fh;
        c.moveTo(2, 2);
        c.lineTo(w - 2, 2);
        c.moveTo(1, 3);
        c.lineTo(w - 1, 3);
        c.penColor = fd;
        c.moveTo(2, 7);
        c.lineTo(w - 2, 7);
        c.moveTo(1, 6);
        c.lineTo(w - 1, 6);
        if (showThumb) {
            // The thumb's corners take what lies beneath, so it looks rounded on any ground.
            bmw.setPixel(0, 0, c.pixel(stelle, 0));
            bmw.setPixel(0, 9, c.pixel(stelle, 9));
            bmw.setPixel(8, 0, c.pixel(stelle + 8, 0));
            bmw.setPixel(8, 9, c.pixel(stelle + 8, 9));
            c.draw(stelle, 0, bmw);
        }
    } else {
        const int h = height();
        c.roundRect(1, 0, 9, h, 5, 5);
        c.penColor = fh;
        c.moveTo(2, 2);
        c.lineTo(2, h - 2);
        c.moveTo(3, 1);
        c.lineTo(3, h - 1);
        c.penColor = fd;
        c.moveTo(7, 2);
        c.lineTo(7, h - 2);
        c.moveTo(6, 1);
        c.lineTo(6, h - 1);
        // The same with the axes swapped: this thumb is 10 wide and 9 high, so its far corner is
        // at 9, 8.
        if (showThumb) {
            bms.setPixel(0, 0, c.pixel(0, stelle));
            bms.setPixel(0, 8, c.pixel(0, stelle + 8));
            bms.setPixel(9, 0, c.pixel(9, stelle));
            bms.setPixel(9, 8, c.pixel(9, stelle + 8));
            c.draw(0, stelle, bms);
        }
    }
}

} // namespace controls
