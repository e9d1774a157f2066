// The zoom: sizes and the screen check's arithmetic, the mapping of screen pixels back to the
// window's, integer factors pixel for pixel, interpolated ones consistent with that mapping,
// and partial redraws that match a full one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/zoom.h"

namespace {

using platform::Bitmap;
using platform::Rect;
using platform::Zoom;

const int percents[] = {25, 75, 100, 125, 150, 200, 250, 300, 400};

TEST(Zoom, SizesRoundAndTheScreenThatHoldsAWindowIsExact)
{
    struct Case {
        int percent, width, height;
    };
    for (const Case c :
         {Case{100, 993, 981}, Case{200, 1986, 1962}, Case{75, 745, 736}, Case{150, 1490, 1472}, Case{78, 775, 765}}) {
        const Zoom z(c.percent);
        EXPECT_EQ(z.toScreen(993), c.width) << c.percent;
        EXPECT_EQ(z.toScreen(981), c.height) << c.percent;
    }
    // A screen of exactly the zoomed size holds the window, one pixel less does not.
    for (int p : percents) {
        const Zoom z(p);
        for (int size : {993, 981, 422, 1}) {
            EXPECT_GE(z.fitting(z.toScreen(size)), size) << p << " % " << size;
            EXPECT_LT(z.fitting(z.toScreen(size) - 1), size) << p << " % " << size;
        }
    }
}

TEST(Zoom, EveryScreenPixelMapsToTheWindowPixelItShows)
{
    for (int p : percents) {
        const Zoom z(p);
        int last = -1;
        for (int s = 0; s < z.toScreen(300); ++s) {
            const int x = z.toWindow(s);
            // In order, none skipped when enlarging, none beyond the window.
            EXPECT_GE(x, last) << p << " % at " << s;
            if (p >= 100) {
                EXPECT_LE(x, last + 1) << p << " % at " << s;
            }
            EXPECT_LT(x, 300) << p << " % at " << s;
            if (z.integral()) {
                EXPECT_EQ(x, s / (p / 100)) << p << " % at " << s;
            }
            last = x;
        }
        // A window coordinate placed on the screen maps back to itself when enlarging.
        if (p >= 100) {
            for (int v = -5; v < 300; ++v) EXPECT_EQ(z.toWindow(z.toScreen(v)), v) << p << " % " << v;
        }
    }
}

Bitmap noise(int w, int h, unsigned seed)
{
    Bitmap b(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x) b.scanLine(y)[x] = std::uint8_t(rng());
    return b;
}

struct Screen {
    int width, height;
    std::vector<std::uint32_t> px;
    Screen(const Zoom& z, const Bitmap& b)
        : width(z.toScreen(b.width())), height(z.toScreen(b.height())),
          px(std::size_t(width) * std::size_t(height), 0xDEADBEEF)
    {}
    void draw(const Bitmap& b, const Zoom& z, const Rect& r)
    {
        platform::drawZoomed(b, z, r, reinterpret_cast<std::uint8_t*>(px.data()), width * 4, platform::PixelLayout{});
    }
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

std::uint32_t rgbAt(const Bitmap& b, int x, int y)
{
    const std::uint8_t* p = b.scanLine(y) + 3 * x;
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

TEST(Zoom, IntegerFactorsRepeatEveryPixelExactly)
{
    const Bitmap b = noise(37, 23, 1);
    for (int p : {100, 200, 300}) {
        const Zoom z(p);
        Screen s(z, b);
        s.draw(b, z, Rect::ofSize(0, 0, s.width, s.height));
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(s.at(x, y), rgbAt(b, z.toWindow(x), z.toWindow(y))) << p << " % at " << x << "," << y;
    }
}

TEST(Zoom, InterpolatedPixelsLeanToTheWindowPixelTheyMapTo)
{
    // A hard edge between black and white columns: each screen pixel is nearer the colour of
    // the window pixel a click there goes to, and flat areas keep their colour exactly.
    Bitmap b(40, 4, 0x000000);
    for (int y = 0; y < 4; ++y)
        for (int x = 20; x < 40; ++x) std::fill_n(b.scanLine(y) + 3 * x, 3, std::uint8_t(255));
    for (int p : {75, 125, 150, 250}) {
        const Zoom z(p);
        Screen s(z, b);
        s.draw(b, z, Rect::ofSize(0, 0, s.width, s.height));
        for (int x = 0; x < s.width; ++x) {
            const int blue = int(s.at(x, 1) & 0xFF);
            if (z.toWindow(x) < 20)
                EXPECT_LT(blue, 128) << p << " % at " << x;
            else
                EXPECT_GE(blue, 128) << p << " % at " << x;
        }
        EXPECT_EQ(s.at(0, 0), 0x000000u) << p;
        EXPECT_EQ(s.at(s.width - 1, s.height - 1), 0xFFFFFFu) << p;
    }
}

TEST(Zoom, APartialRedrawOfTheChangedAreaEqualsAFullOne)
{
    for (int p : percents) {
        const Zoom z(p);
        Bitmap b = noise(61, 47, 2);
        Screen partial(z, b);
        partial.draw(b, z, Rect::ofSize(0, 0, partial.width, partial.height));
        const Rect changed{17, 9, 30, 21};
        const Bitmap other = noise(61, 47, 3);
        for (int y = changed.top; y < changed.bottom; ++y)
            std::copy_n(other.scanLine(y) + 3 * changed.left, 3 * changed.width(), b.scanLine(y) + 3 * changed.left);
        partial.draw(b, z, z.screenArea(changed, b.size()));
        Screen full(z, b);
        full.draw(b, z, Rect::ofSize(0, 0, full.width, full.height));
        EXPECT_EQ(partial.px, full.px) << p << " %";
    }
}

} // namespace
