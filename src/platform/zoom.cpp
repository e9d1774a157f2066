// Zoomed drawing: repeated pixels for integer factors, bilinear interpolation (pixel centres
// aligned) for the others.
#include "platform/zoom.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Floor division for a positive divisor.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int Zoom::toScreen(int v) const { return int(floorDiv(2LL * v * percent_ + 100, 200)); }

int Zoom::toWindow(int s) const { return int(floorDiv((2LL * s + 1) * 100, 2LL * percent_)); }

int Zoom::fitting(int s) const
{
    // Largest L with toScreen(L) <= s: L * p + 50 < 100 * (s + 1).
    return int(floorDiv(100LL * s + 50 - 1, percent_));
}

Rect Zoom::screenArea(const Rect& r, Size size) const
{
    const Rect all = Rect::ofSize(0, 0, toScreen(size.width), toScreen(size.height));
    if (integral()) return Rect{toScreen(r.left), toScreen(r.top), toScreen(r.right), toScreen(r.bottom)}.intersect(all);
    return Rect{toScreen(r.left - 1), toScreen(r.top - 1), toScreen(r.right + 1), toScreen(r.bottom + 1)}.intersect(all);
}

namespace {

inline std::uint32_t pack(const std::uint8_t* bgr, const PixelLayout& l)
{
    return (std::uint32_t(bgr[2]) << l.red) | (std::uint32_t(bgr[1]) << l.green) | (std::uint32_t(bgr[0]) << l.blue)
           | l.fixed;
}

// The usual layout (red, green, blue from the high byte down): shifts the compiler knows.
struct StandardPack {
    std::uint32_t fixed;
    std::uint32_t operator()(const std::uint8_t* bgr) const
    {
        return std::uint32_t(bgr[0]) | (std::uint32_t(bgr[1]) << 8) | (std::uint32_t(bgr[2]) << 16) | fixed;
    }
};
struct LayoutPack {
    PixelLayout l;
    std::uint32_t operator()(const std::uint8_t* bgr) const { return pack(bgr, l); }
};

template <class Pack>
void drawRepeated(const Bitmap& image, int f, const Rect& s, std::uint8_t* pixels, int pitch, Pack pack, Point o)
{
    auto at = [pixels, pitch, o](int x, int y) {
        return pixels + std::ptrdiff_t(y - o.y) * pitch + std::ptrdiff_t(x - o.x) * 4;
    };
    const int width = s.width();
    const int firstColumn = s.left / f;
    const int lead = std::min(width, (firstColumn + 1) * f - s.left); // screen pixels of the first column
    for (int y = s.top; y < s.bottom;) {
        const int sy = y / f;
        auto* row = reinterpret_cast<std::uint32_t*>(at(s.left, y));
        auto* const end = row + width;
        const std::uint8_t* src = image.scanLine(sy) + 3 * firstColumn;
        // The first column may be cut by the area's edge, then whole runs of f equal pixels.
        std::uint32_t v = pack(src);
        for (int k = 0; k < lead; ++k)
            *row++ = v;
        src += 3;
        if (f == 2 && y + 1 < s.bottom && y % 2 == 0) {
            // Both screen rows at once, two pixels per store: the common case, kept lean.
            auto* below = reinterpret_cast<std::uint32_t*>(at(s.left, y + 1));
            for (int k = 0; k < lead; ++k)
                below[k] = row[k - lead];
            below += lead;
            for (; end - row >= 2; src += 3, row += 2, below += 2) {
                const std::uint64_t two = std::uint64_t(pack(src)) * 0x100000001ull;
                std::memcpy(row, &two, 8);
                std::memcpy(below, &two, 8);
            }
            if (row < end) {
                v = pack(src);
                *row++ = v;
                *below = v;
            }
            y += 2;
            continue;
        }
        if (f == 2) {
            for (; end - row >= 2; src += 3, row += 2) {
                v = pack(src);
                row[0] = v;
                row[1] = v;
            }
        } else {
            for (; end - row >= f; src += 3)
                for (int k = 0; k < f; ++k) {
                    v = pack(src);
                    *row++ = v;
                }
        }
        if (row < end) {
            v = pack(src);
            while (row < end)
                *row++ = v;
        }
        // The other screen rows of this window row are copies.
        const auto* first = at(s.left, y);
        const int last = std::min(s.bottom, (sy + 1) * f);
        for (++y; y < last; ++y)
            std::memcpy(at(s.left, y), first, std::size_t(width) * 4);
    }
}

// For screen pixel s: the two window pixels around its centre and the weight (0..256) of the
// second one.
struct Tap {
    int a, b;
    int w;
};

Tap tapOf(int s, int percent, int size)
{
    // Window coordinate of the centre, in 1/256: ((s + 0.5) * 100 / p - 0.5) * 256.
    const long long u = floorDiv((2LL * s + 1) * 100 * 256 - 256LL * percent, 2LL * percent);
    int a = int(floorDiv(u, 256));
    int w = int(u - 256LL * a);
    int b = a + 1;
    if (a < 0) a = b = 0, w = 0;
    if (b > size - 1) {
        b = size - 1;
        if (a > b) a = b;
    }
    return {a, b, w};
}

void drawSmooth(const Bitmap& image, int percent, const Rect& s, std::uint8_t* pixels, int pitch, const PixelLayout& l,
                Point o)
{
    std::vector<Tap> cols(std::size_t(std::max(0, s.width())));
    for (int x = s.left; x < s.right; ++x)
        cols[std::size_t(x - s.left)] = tapOf(x, percent, image.width());
    for (int y = s.top; y < s.bottom; ++y) {
        const Tap t = tapOf(y, percent, image.height());
        const std::uint8_t* r0 = image.scanLine(t.a);
        const std::uint8_t* r1 = image.scanLine(t.b);
        const int wy = t.w, vy = 256 - wy;
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y - o.y) * pitch) + (s.left - o.x);
        for (const Tap& c : cols) {
            const std::uint8_t* p00 = r0 + 3 * c.a;
            const std::uint8_t* p01 = r0 + 3 * c.b;
            const std::uint8_t* p10 = r1 + 3 * c.a;
            const std::uint8_t* p11 = r1 + 3 * c.b;
            const int wx = c.w, vx = 256 - wx;
            std::uint8_t out[3];
            for (int k = 0; k < 3; ++k) {
                const int top = p00[k] * vx + p01[k] * wx;
                const int bottom = p10[k] * vx + p11[k] * wx;
                out[k] = std::uint8_t((top * vy + bottom * wy + (1 << 15)) >> 16);
            }
            *row++ = pack(out, l);
        }
    }
}

} // namespace

void drawZoomed(const Bitmap& image, const Zoom& zoom, const Rect& screen, std::uint8_t* pixels, int pitch,
                const PixelLayout& layout, Point origin)
{
    if (image.empty()) return;
    const Rect s = screen.intersect(Rect::ofSize(0, 0, zoom.toScreen(image.width()), zoom.toScreen(image.height())));
    if (s.empty()) return;
    if (!zoom.integral()) {
        drawSmooth(image, zoom.percent(), s, pixels, pitch, layout, origin);
        return;
    }
    const int f = zoom.percent() / 100;
    if (layout.red == 16 && layout.green == 8 && layout.blue == 0)
        drawRepeated(image, f, s, pixels, pitch, StandardPack{layout.fixed}, origin);
    else
        drawRepeated(image, f, s, pixels, pitch, LayoutPack{layout}, origin);
}

} // namespace platform
