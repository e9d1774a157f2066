// The zoom: sizes and the screen check's arithmetic, the mapping of screen pixels back to the
// window's, integer factors pixel for pixel, interpolated ones consistent with that mapping,
// and partial redraws that match a full one.
#include <gtest/gtest.h>

#include <algorithm>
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

// The interpolation written plainly, one screen pixel at a time: the four window pixels around
// its centre (clamped to the picture), weights in 1/256 of a pixel, rounded once at the end.
std::uint32_t bilinearAt(const Bitmap& b, int percent, int x, int y)
{
    auto tap = [percent](int s, int size, int& a, int& c, int& w) {
        const long long num = (2LL * s + 1) * 100 * 256 - 256LL * percent, den = 2LL * percent;
        const long long u = num >= 0 ? num / den : -((-num + den - 1) / den);
        a = int(u >= 0 ? u / 256 : -((-u + 255) / 256));
        w = int(u - 256LL * a);
        if (a < 0) a = 0, w = 0;
        c = std::min(a + 1, size - 1);
        a = std::min(a, size - 1);
    };
    int x0, x1, wx, y0, y1, wy;
    tap(x, b.width(), x0, x1, wx);
    tap(y, b.height(), y0, y1, wy);
    std::uint32_t out = 0;
    for (int ch = 0; ch < 3; ++ch) {
        auto v = [&](int px, int py) { return std::uint32_t(b.scanLine(py)[3 * px + ch]); };
        const std::uint32_t sum =
            (v(x0, y0) * std::uint32_t(256 - wx) + v(x1, y0) * std::uint32_t(wx)) * std::uint32_t(256 - wy) +
            (v(x0, y1) * std::uint32_t(256 - wx) + v(x1, y1) * std::uint32_t(wx)) * std::uint32_t(wy);
        out |= ((sum + (1u << 15)) >> 16) << (8 * ch);
    }
    return out; // blue in the low byte, as rgbAt
}

TEST(Zoom, InterpolatedPixelsAreTheBilinearBlendOfTheirFourRoundedOnce)
{
    // Sizes with one pixel, odd widths (a single pixel left at a row's end), and areas cut
    // anywhere, drawn at an origin of their own as the SDL backend's scratch picture is.
    struct Case {
        int width, height;
        Rect area; // in screen pixels of the whole picture; empty: all of it
    };
    const Case cases[] = {{1, 1, {}},  {2, 3, {}}, {37, 23, {}}, {61, 47, {5, 3, 44, 30}}, {61, 47, {0, 1, 1, 2}},
                          {993, 4, {}}};
    const platform::PixelLayout layouts[] = {{}, {16, 8, 0, 0xFF000000u}, {0, 8, 16, 0}, {24, 16, 8, 0xFFu}};
    for (int p : {25, 75, 78, 125, 150, 250}) {
        const Zoom z(p);
        for (const Case& c : cases) {
            const Bitmap b = noise(c.width, c.height, unsigned(p + c.width));
            const Rect all = Rect::ofSize(0, 0, z.toScreen(c.width), z.toScreen(c.height));
            const Rect r = c.area.empty() ? all : c.area.intersect(all);
            for (const auto& l : layouts) {
                std::vector<std::uint32_t> px(std::size_t(r.width()) * std::size_t(r.height()), 0xDEADBEEF);
                platform::drawZoomed(b, z, r, reinterpret_cast<std::uint8_t*>(px.data()), r.width() * 4, l,
                                     platform::Point{r.left, r.top});
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) {
                        const std::uint32_t v = bilinearAt(b, p, x, y);
                        const std::uint32_t want = ((v >> 16 & 0xFF) << l.red) | ((v >> 8 & 0xFF) << l.green) |
                                                   ((v & 0xFF) << l.blue) | l.fixed;
                        ASSERT_EQ(px[std::size_t(y - r.top) * std::size_t(r.width()) + std::size_t(x - r.left)], want)
                            << p << " % of " << c.width << " x " << c.height << " at " << x << "," << y
                            << ", red at bit " << l.red;
                    }
            }
        }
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
