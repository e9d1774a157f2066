// Zoomed drawing: repeated pixels for integer factors, bilinear interpolation (pixel centres
// aligned) for the others.
#include "platform/zoom.h"

#include "platform/host.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/cpu_clones.h"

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

// GCC's and Clang's vector types (with the lane shuffle both have from GCC 12 on); without
// them the same arithmetic a lane at a time.
#if !defined(KALOTTA_ZOOM_VECTORS)
#if defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12)
#define KALOTTA_ZOOM_VECTORS 1
#else
#define KALOTTA_ZOOM_VECTORS 0
#endif
#endif
#if KALOTTA_ZOOM_VECTORS
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
#endif

// n pixels of 24-bit blue, green, red to 32 bits with `fixed` set: two pixels from each 64-bit
// read (its low six bytes), four a step, while five pixels are left to read from.
KALOTTA_CPU_CLONES("avx2", "default")
void packRow(const std::uint8_t* src, std::uint32_t* d, std::size_t n, std::uint32_t fixed)
{
    const std::uint64_t set = std::uint64_t(fixed) * 0x100000001ull;
    auto two = [set](const std::uint8_t* p) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        return (x & 0xFFFFFFu) | (x << 8 & 0x00FFFFFF00000000ull) | set;
    };
    std::size_t i = 0;
    for (; i + 5 <= n; i += 4) {
        const std::uint64_t four[2] = {two(src + 3 * i), two(src + 3 * i + 6)};
        std::memcpy(d + i, four, 16);
    }
    for (; i < n; ++i) {
        const std::uint8_t* p = src + 3 * i;
        d[i] = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | fixed;
    }
}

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
            if constexpr (std::is_same_v<Pack, StandardPack>) {
                packRow(src, d, std::size_t(width), pack.fixed);
            } else {
                for (int x = s.left; x < s.right; ++x, src += 3) *d++ = pack(src);
            }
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
// blended down. No rounding before the last step, so the result is the exact bilinear blend of
// the four pixels, rounded once.
//
// Across: the window row's span is first widened to 16 bits a channel (with its last pixel
// repeated past the edge, so that every tap's right neighbour is the next pixel), then each
// screen pixel's blue, green and red are weighted together (p * (256 - w) + q * w is at most
// 255 * 256, a 16-bit lane). Down: sixteen lanes (four pixels) a step; the fourth lane of a
// pixel (unused) is masked off at the end. Vectors where the compiler has them.
static_assert(std::endian::native == std::endian::little, "the lanes of a word are taken low to high");

// h[k] = src[k] for k < n (bytes to 16-bit lanes).
KALOTTA_CPU_CLONES("avx2", "default")
void widen(const std::uint8_t* src, std::uint16_t* h, std::size_t n)
{
    std::size_t k = 0;
#if KALOTTA_ZOOM_VECTORS
    for (; k + 16 <= n; k += 16) {
        U8x16 b;
        std::memcpy(&b, src + k, 16);
        const U16x16 w = __builtin_convertvector(b, U16x16);
        std::memcpy(h + k, &w, 32);
    }
#endif
    for (; k < n; ++k) h[k] = src[k];
}

// One screen row's pixels weighted together across: `at` the lane of each one's left window
// pixel in `wide` (its right neighbour the next three lanes), `w` the right one's weight.
#if KALOTTA_ZOOM_VECTORS
// Both pixels in one read of eight lanes, times their weights laid out beside them (the left
// one's three lanes, the right one's three, two lanes of zero), the right one's half shifted
// onto the left one's.
using Weights = std::vector<U16x8>;
inline U16x8 weightsOf(int w)
{
    const auto v = std::uint16_t(256 - w), u = std::uint16_t(w);
    return U16x8{v, v, v, u, u, u, 0, 0};
}
// One pixel a step.
KALOTTA_CPU_CLONES("avx2", "default")
void blendAcrossOne(const std::uint16_t* wide, const std::uint32_t* at, const U16x8* w, std::size_t n, std::uint16_t* h)
{
    for (std::size_t i = 0; i < n; ++i, h += 4) {
        U16x8 pq;
        std::memcpy(&pq, wide + at[i], 16);
        const U16x8 m = pq * w[i];
        // The right pixel's lanes (3 to 5) onto the left one's: a shift of the whole register
        // with zeros coming in, which every vector instruction set has.
        const U16x8 sum = m + __builtin_shufflevector(m, U16x8{}, 3, 4, 5, 6, 7, 8, 8, 8);
        std::memcpy(h, &sum, 8);
    }
}

#if defined(__x86_64__)
// Two pixels a step in one register of sixteen lanes, each half as above. Only for processors
// with AVX2: without it the compiler takes the wide shuffles apart lane by lane.
__attribute__((target("avx2"))) void blendAcrossTwo(const std::uint16_t* wide, const std::uint32_t* at, const U16x8* w,
                                                    std::size_t n, std::uint16_t* h)
{
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2, h += 8) {
        U16x8 pq0, pq1;
        std::memcpy(&pq0, wide + at[i], 16);
        std::memcpy(&pq1, wide + at[i + 1], 16);
        const U16x16 pq = __builtin_shufflevector(pq0, pq1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        U16x16 ww;
        std::memcpy(&ww, w + i, 32);
        const U16x16 m = pq * ww;
        const U16x16 sum =
            m + __builtin_shufflevector(m, U16x16{}, 3, 4, 5, 6, 7, 16, 16, 16, 11, 12, 13, 14, 15, 16, 16, 16);
        const U16x8 both = __builtin_shufflevector(sum, sum, 0, 1, 2, 3, 8, 9, 10, 11);
        std::memcpy(h, &both, 16);
    }
    if (i < n) { // the last one alone
        U16x8 pq;
        std::memcpy(&pq, wide + at[i], 16);
        const U16x8 m = pq * w[i];
        const U16x8 sum = m + __builtin_shufflevector(m, U16x8{}, 3, 4, 5, 6, 7, 8, 8, 8);
        std::memcpy(h, &sum, 8);
    }
}
#endif

void blendAcross(const std::uint16_t* wide, const std::uint32_t* at, const U16x8* w, std::size_t n, std::uint16_t* h)
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return blendAcrossTwo(wide, at, w, n, h);
#endif
    blendAcrossOne(wide, at, w, n, h);
}
#else
// Each pixel's three channels in one 64-bit word of four 16-bit lanes: p * (256 - w) + q * w
// is at most 255 * 256 a lane, so no lane carries into the next.
using Weights = std::vector<std::uint16_t>;
inline std::uint16_t weightsOf(int w) { return std::uint16_t(w); }
void blendAcross(const std::uint16_t* wide, const std::uint32_t* at, const std::uint16_t* w, std::size_t n,
                 std::uint16_t* h)
{
    for (std::size_t i = 0; i < n; ++i, h += 4) {
        std::uint64_t p, q;
        std::memcpy(&p, wide + at[i], 8);
        std::memcpy(&q, wide + at[i] + 3, 8);
        const std::uint64_t sum = p * std::uint64_t(256 - w[i]) + q * std::uint64_t(w[i]);
        std::memcpy(h, &sum, 8);
    }
}
#endif

// n pixels of two across-rows blended down, (top * vy + bottom * wy + 2^15) >> 16 a lane, into
// 32-bit pixels blue, green, red from the low byte up, with `fixed` set. In 16-bit lanes, four
// pixels a step (the rows hold twelve lanes more than n pixels need): with t = 256 tH + tL,
// the sum is 256 A + B for A = tH vy + bH wy and B = tL vy + bL wy (each at most 255 * 256),
// and the rounded result (A + (B >> 8) + 128) >> 8, taken apart so that no lane overflows.
KALOTTA_CPU_CLONES("avx2", "default")
void blendDown(const std::uint16_t* top, const std::uint16_t* bottom, std::uint16_t vy, std::uint16_t wy, std::size_t n,
               std::uint32_t* out, std::uint32_t fixed)
{
    const std::uint64_t fixed2 = std::uint64_t(fixed) * 0x100000001ull;
    for (std::size_t i = 0; i < n; i += 4, top += 16, bottom += 16) {
        std::uint64_t four[2];
#if KALOTTA_ZOOM_VECTORS
        U16x16 t, b;
        std::memcpy(&t, top, 32);
        std::memcpy(&b, bottom, 32);
        const U16x16 a = (t >> 8) * vy + (b >> 8) * wy;
        const U16x16 c = (t & 255) * vy + (b & 255) * wy;
        const U16x16 r = (a >> 8) + (((a & 255) + (c >> 8) + 128) >> 8);
        const U8x16 bytes = __builtin_convertvector(r, U8x16);
        std::memcpy(four, &bytes, 16);
#else
        std::uint8_t bytes[16];
        for (int k = 0; k < 16; ++k)
            bytes[k] = std::uint8_t((std::uint32_t(top[k]) * vy + std::uint32_t(bottom[k]) * wy + (1u << 15)) >> 16);
        std::memcpy(four, bytes, 16);
#endif
        four[0] = (four[0] & 0x00FFFFFF00FFFFFFull) | fixed2;
        four[1] = (four[1] & 0x00FFFFFF00FFFFFFull) | fixed2;
        std::memcpy(out + i, four, 4 * std::min<std::size_t>(4, n - i));
    }
}

template <class Pack>
void drawSmooth(const Bitmap& image, int percent, const Rect& s, std::uint8_t* pixels, int pitch, Pack pack, Point o)
{
    const std::size_t n = std::size_t(std::max(0, s.width()));
    const int last = image.width() - 1;
    // Each screen column's left window pixel (clamped: past the edges both taps are the edge
    // pixel, whatever the weight), as a lane of the widened span, and its right one's weight.
    std::vector<std::uint32_t> at(n);
    Weights wx(n);
    int first = last, lastUsed = 0;
    for (int x = s.left; x < s.right; ++x) {
        const Tap t = tapOf(x, percent, image.width());
        const std::size_t i = std::size_t(x - s.left);
        at[i] = std::uint32_t(std::min(t.a, last));
        wx[i] = weightsOf(t.w);
        first = std::min(first, int(at[i]));
        lastUsed = std::max(lastUsed, int(at[i]));
    }
    for (auto& a : at) a = 3 * (a - std::uint32_t(first));
    // The span's pixels, the right neighbour of its last (repeated at the image's edge) and one
    // pixel more, which the 64-bit reads of the right neighbours reach into.
    const int span = lastUsed - first + 1;
    const int right = std::min(lastUsed + 1, last);
    std::vector<std::uint16_t> wide(3 * std::size_t(span + 2));
    // Two across-rows of four lanes a pixel, and twelve lanes more for the last step down.
    std::vector<std::uint16_t> rows[2] = {std::vector<std::uint16_t>(4 * n + 12),
                                          std::vector<std::uint16_t>(4 * n + 12)};
    int held[2] = {-1, -1}; // the window row each of `rows` holds
    auto across = [&](int sy) -> const std::uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == sy) return rows[k].data();
        // Replace the one the next screen rows need least: the upper one.
        const int k = held[0] < held[1] ? 0 : 1;
        const std::uint8_t* src = image.scanLine(sy);
        widen(src + 3 * first, wide.data(), 3 * std::size_t(span));
        for (int c = 0; c < 3; ++c) wide[3 * std::size_t(span) + std::size_t(c)] = src[3 * right + c];
        blendAcross(wide.data(), at.data(), wx.data(), n, rows[k].data());
        held[k] = sy;
        return rows[k].data();
    };
    std::vector<std::uint32_t> line(std::is_same_v<Pack, StandardPack> ? 0 : n);
    for (int y = s.top; y < s.bottom; ++y) {
        const Tap t = tapOf(y, percent, image.height());
        const std::uint16_t* top = across(t.a);
        const std::uint16_t* bottom = across(t.b);
        const auto wy = std::uint16_t(t.w), vy = std::uint16_t(256 - t.w);
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y - o.y) * pitch) + (s.left - o.x);
        if constexpr (std::is_same_v<Pack, StandardPack>) {
            blendDown(top, bottom, vy, wy, n, row, pack.fixed);
        } else {
            blendDown(top, bottom, vy, wy, n, line.data(), 0);
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t bgr[3] = {std::uint8_t(line[i]), std::uint8_t(line[i] >> 8),
                                             std::uint8_t(line[i] >> 16)};
                row[i] = pack(bgr);
            }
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
