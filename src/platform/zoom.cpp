// Zoomed drawing: repeated pixels for integer factors, bilinear interpolation (pixel centres
// aligned) for the others.
#include "platform/zoom.h"

#include "platform/host.h"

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
    if (integral())
        return Rect{toScreen(r.left), toScreen(r.top), toScreen(r.right), toScreen(r.bottom)}.intersect(all);
    return Rect{toScreen(r.left - 1), toScreen(r.top - 1), toScreen(r.right + 1), toScreen(r.bottom + 1)}.intersect(
        all);
}

namespace {

inline std::uint32_t pack(const std::uint8_t* bgr, const PixelLayout& l)
{
    return (std::uint32_t(bgr[2]) << l.red) | (std::uint32_t(bgr[1]) << l.green) | (std::uint32_t(bgr[0]) << l.blue) |
           l.fixed;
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
    if (f == 1) { // pixel for pixel: one pack per pixel and nothing else, as most presents are
        for (int y = s.top; y < s.bottom; ++y) {
            auto* d = reinterpret_cast<std::uint32_t*>(at(s.left, y));
            const std::uint8_t* src = image.scanLine(y) + 3 * s.left;
            for (int x = s.left; x < s.right; ++x, src += 3) *d++ = pack(src);
        }
        return;
    }
    for (int y = s.top; y < s.bottom;) {
        const int sy = y / f;
        auto* row = reinterpret_cast<std::uint32_t*>(at(s.left, y));
        auto* const end = row + width;
        const std::uint8_t* src = image.scanLine(sy) + 3 * firstColumn;
        // The first column may be cut by the area's edge, then whole runs of f equal pixels.
        std::uint32_t v = pack(src);
        for (int k = 0; k < lead; ++k) *row++ = v;
        src += 3;
        if (f == 2 && y + 1 < s.bottom && y % 2 == 0) {
            // Both screen rows at once, two pixels per store: the common case, kept lean.
            auto* below = reinterpret_cast<std::uint32_t*>(at(s.left, y + 1));
            for (int k = 0; k < lead; ++k) below[k] = row[k - lead];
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
            while (row < end) *row++ = v;
        }
        // The other screen rows of this window row are copies.
        const auto* first = at(s.left, y);
        const int last = std::min(s.bottom, (sy + 1) * f);
        for (++y; y < last; ++y) std::memcpy(at(s.left, y), first, std::size_t(width) * 4);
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

// Separable: each window row that a screen row needs is interpolated across once into `h`
// (values times 256, kept for the next screen rows that use it), then two such rows are
// blended down.
template <class Pack>
void drawSmooth(const Bitmap& image, int percent, const Rect& s, std::uint8_t* pixels, int pitch, Pack pack, Point o)
{
    const std::size_t n = std::size_t(std::max(0, s.width()));
    std::vector<int> a3(n), b3(n), wx(n);
    for (int x = s.left; x < s.right; ++x) {
        const Tap t = tapOf(x, percent, image.width());
        const std::size_t i = std::size_t(x - s.left);
        a3[i] = 3 * t.a;
        b3[i] = 3 * t.b;
        wx[i] = t.w;
    }
    std::vector<std::uint16_t> rows[2] = {std::vector<std::uint16_t>(3 * n), std::vector<std::uint16_t>(3 * n)};
    int held[2] = {-1, -1}; // the window row each of `rows` holds
    auto across = [&](int sy) -> const std::uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == sy) return rows[k].data();
        // Replace the one the next screen rows need least: the upper one.
        const int k = held[0] < held[1] ? 0 : 1;
        const std::uint8_t* src = image.scanLine(sy);
        std::uint16_t* h = rows[k].data();
        for (std::size_t i = 0; i < n; ++i, h += 3) {
            const std::uint8_t* p = src + a3[i];
            const std::uint8_t* q = src + b3[i];
            const int w = wx[i], v = 256 - w;
            h[0] = std::uint16_t(p[0] * v + q[0] * w);
            h[1] = std::uint16_t(p[1] * v + q[1] * w);
            h[2] = std::uint16_t(p[2] * v + q[2] * w);
        }
        held[k] = sy;
        return rows[k].data();
    };
    for (int y = s.top; y < s.bottom; ++y) {
        const Tap t = tapOf(y, percent, image.height());
        const std::uint16_t* top = across(t.a);
        const std::uint16_t* bottom = across(t.b);
        const std::uint32_t wy = std::uint32_t(t.w), vy = 256 - wy;
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y - o.y) * pitch) + (s.left - o.x);
        for (std::size_t i = 0; i < n; ++i, top += 3, bottom += 3) {
            std::uint8_t out[3];
            out[0] = std::uint8_t((top[0] * vy + bottom[0] * wy + (1u << 15)) >> 16);
            out[1] = std::uint8_t((top[1] * vy + bottom[1] * wy + (1u << 15)) >> 16);
            out[2] = std::uint8_t((top[2] * vy + bottom[2] * wy + (1u << 15)) >> 16);
            *row++ = pack(out);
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
        if (layout.red == 16 && layout.green == 8 && layout.blue == 0)
            drawSmooth(image, zoom.percent(), s, pixels, pitch, StandardPack{layout.fixed}, origin);
        else
            drawSmooth(image, zoom.percent(), s, pixels, pitch, LayoutPack{layout}, origin);
        return;
    }
    const int f = zoom.percent() / 100;
    if (layout.red == 16 && layout.green == 8 && layout.blue == 0)
        drawRepeated(image, f, s, pixels, pitch, StandardPack{layout.fixed}, origin);
    else
        drawRepeated(image, f, s, pixels, pitch, LayoutPack{layout}, origin);
}

bool wellFormed(const CursorImage& shape)
{
    return shape.width > 0 && shape.height > 0 &&
           shape.rgba.size() >= std::size_t(shape.width) * std::size_t(shape.height) * 4;
}

CursorImage zoomedCursor(const CursorImage& shape, const Zoom& zoom)
{
    if (zoom.identity() || !wellFormed(shape)) return shape;
    CursorImage zoomed;
    zoomed.width = std::max(1, zoom.toScreen(shape.width));
    zoomed.height = std::max(1, zoom.toScreen(shape.height));
    zoomed.hotSpot = {std::min(zoomed.width - 1, zoom.toScreen(shape.hotSpot.x)),
                      std::min(zoomed.height - 1, zoom.toScreen(shape.hotSpot.y))};
    zoomed.rgba.resize(std::size_t(zoomed.width) * std::size_t(zoomed.height) * 4);
    for (int y = 0; y < zoomed.height; ++y)
        for (int x = 0; x < zoomed.width; ++x) {
            const int sx = std::min(shape.width - 1, zoom.toWindow(x));
            const int sy = std::min(shape.height - 1, zoom.toWindow(y));
            std::memcpy(&zoomed.rgba[(std::size_t(y) * std::size_t(zoomed.width) + std::size_t(x)) * 4],
                        &shape.rgba[(std::size_t(sy) * std::size_t(shape.width) + std::size_t(sx)) * 4], 4);
        }
    return zoomed;
}

} // namespace platform
