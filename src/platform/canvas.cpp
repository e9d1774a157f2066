// Rasterisation into 24-bit bitmaps: lines, rectangles, rounded rectangles, ellipses, fills,
// copies and keyed draws, all clipped to the canvas's rectangle of the target.
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text_engine.h"

namespace platform {

Canvas::Canvas(Bitmap& target) : target_(&target), origin_{0, 0}, clip_{}, wholeTarget_(true) {}

Canvas::Canvas(Bitmap& target, Point origin, Rect clip)
    : target_(&target), origin_(origin), clip_(clip), wholeTarget_(false)
{}

Rect Canvas::clipRect() const
{
    const Rect whole{0, 0, target_->width(), target_->height()};
    return wholeTarget_ ? whole : clip_.intersect(whole);
}

namespace {

inline void put(std::uint8_t* p, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

// Fills target row y from x0 to x1 (excluded), already clipped: one pixel, then doubling copies.
inline void span(Bitmap& t, int y, int x0, int x1, Color c)
{
    if (x1 <= x0) return;
    std::uint8_t* row = const_cast<std::uint8_t*>(static_cast<const Bitmap&>(t).scanLine(y)) + x0 * 3;
    const std::size_t bytes = std::size_t(x1 - x0) * 3;
    const std::uint8_t b = blueOf(c), g = greenOf(c), r = redOf(c);
    if (b == g && g == r) {
        std::memset(row, b, bytes);
        return;
    }
    put(row, b, g, r);
    std::size_t done = 3;
    while (done < bytes) {
        const std::size_t k = std::min(done, bytes - done);
        std::memcpy(row + done, row, k);
        done += k;
    }
}

// True when the pixel at p has the key colour (kb, kg, kr packed as 0x00RRGGBB in memory order).
inline bool isKey(const std::uint8_t* p, bool canReadFour, std::uint32_t key)
{
    if (canReadFour) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return (v & 0x00FFFFFFu) == key;
    }
    return (std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)) == key;
}

// Copies the pixels of a row that are not the key colour, in runs; stretches of key colour
// are passed over eight pixels (24 bytes) at a time.
inline void keyedRow(std::uint8_t* o, const std::uint8_t* s, int n, std::uint32_t key)
{
    std::uint8_t pattern[24];
    for (int k = 0; k < 8; ++k) {
        pattern[k * 3] = std::uint8_t(key);
        pattern[k * 3 + 1] = std::uint8_t(key >> 8);
        pattern[k * 3 + 2] = std::uint8_t(key >> 16);
    }
    std::uint64_t p0, p1, p2;
    std::memcpy(&p0, pattern, 8);
    std::memcpy(&p1, pattern + 8, 8);
    std::memcpy(&p2, pattern + 16, 8);
    int i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t a, b, c;
            std::memcpy(&a, s + i * 3, 8);
            std::memcpy(&b, s + i * 3 + 8, 8);
            std::memcpy(&c, s + i * 3 + 16, 8);
            if (((a ^ p0) | (b ^ p1) | (c ^ p2)) != 0) break;
            i += 8;
        }
        while (i < n && isKey(s + i * 3, i + 1 < n, key)) ++i;
        int j = i;
        while (j < n && !isKey(s + j * 3, j + 1 < n, key)) ++j;
        if (j > i) std::memcpy(o + i * 3, s + i * 3, std::size_t(j - i) * 3);
        i = j;
    }
}

} // namespace

Color Canvas::pixel(int x, int y) const
{
    const Point p{x + origin_.x, y + origin_.y};
    if (!clipRect().contains(p)) return clBlack;
    return target_->pixel(p.x, p.y);
}

void Canvas::setPixel(int x, int y, Color c)
{
    const Point p{x + origin_.x, y + origin_.y};
    if (clipRect().contains(p)) target_->setPixel(p.x, p.y, c);
}

void Canvas::moveTo(int x, int y) { pen_ = {x, y}; }

void Canvas::lineTo(int x, int y)
{
    // Bresenham from the pen to (x, y); the end point itself is not drawn.
    const Rect clip = clipRect();
    int x0 = pen_.x, y0 = pen_.y;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const std::uint8_t b = blueOf(penColor), g = greenOf(penColor), r = redOf(penColor);
    bool drew = false;
    if ((x0 == x) != (y0 == y)) {
        // Straight: only its part inside the clip is walked (a window's frame lines are
        // drawn whole into every small recomposed area).
        const bool across = y0 == y;
        const int at = across ? y0 + origin_.y : x0 + origin_.x;
        const int from = across ? x0 + origin_.x : y0 + origin_.y;
        const int to = across ? x + origin_.x : y + origin_.y; // not drawn
        const int lo = std::max(std::min(from, to + 1), across ? clip.left : clip.top);
        const int hi = std::min(std::max(from + 1, to), across ? clip.right : clip.bottom);
        const bool inside = across ? at >= clip.top && at < clip.bottom : at >= clip.left && at < clip.right;
        if (inside) {
            Bitmap& t = *target_;
            for (int i = lo; i < hi; ++i) {
                const int px = across ? i : at, py = across ? at : i;
                put(const_cast<std::uint8_t*>(static_cast<const Bitmap&>(t).scanLine(py)) + px * 3, b, g, r);
                drew = true;
            }
        }
        pen_ = {x, y};
        if (drew) target_->touch();
        return;
    }
    while (x0 != x || y0 != y) {
        const Point p{x0 + origin_.x, y0 + origin_.y};
        if (clip.contains(p)) {
            put(const_cast<std::uint8_t*>(static_cast<const Bitmap&>(*target_).scanLine(p.y)) + p.x * 3, b, g, r);
            drew = true;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    pen_ = {x, y};
    if (drew) target_->touch();
}

void Canvas::fillRect(const Rect& r)
{
    if (brushStyle == BrushStyle::Clear) return;
    const Rect d = r.offset(origin_.x, origin_.y).intersect(clipRect());
    if (d.empty()) return;
    span(*target_, d.top, d.left, d.right, brushColor);
    const Bitmap& t = *target_;
    const std::uint8_t* first = t.scanLine(d.top) + d.left * 3;
    for (int y = d.top + 1; y < d.bottom; ++y)
        std::memcpy(const_cast<std::uint8_t*>(t.scanLine(y)) + d.left * 3, first, std::size_t(d.width()) * 3);
    target_->touch();
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) { shape(x1, y1, x2, y2, 0, 0); }

void Canvas::roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    shape(x1, y1, x2, y2, cornerWidth, cornerHeight);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) { shape(x1, y1, x2, y2, std::abs(x2 - x1), std::abs(y2 - y1)); }

// A rectangle whose corners are quarter ellipses of cornerWidth x cornerHeight (0: square
// corners; the full size: an ellipse). A pixel belongs to the shape when its centre lies
// inside; the outline is the shape's pixels with a 4-neighbour outside it, so everything
// stays inside the rectangle with its right and bottom edge excluded.
void Canvas::shape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0) return;
    const double rx = std::min(std::abs(cornerWidth), w) / 2.0;
    const double ry = std::min(std::abs(cornerHeight), h) / 2.0;
    // Span [lo, hi) of row i (0 = top) of the shape, in shape coordinates.
    std::vector<int> lo(static_cast<std::size_t>(h)), hi(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i) {
        const double cy = i + 0.5;
        double dy = 0;
        if (cy < ry)
            dy = ry - cy;
        else if (cy > h - ry)
            dy = cy - (h - ry);
        double reach = 0; // how far the span reaches past the straight part
        if (rx > 0 && ry > 0) {
            const double t = 1.0 - (dy / ry) * (dy / ry);
            reach = t <= 0 ? -1 : rx * std::sqrt(t);
        } else {
            reach = dy > 0 ? -1 : 0;
        }
        if (reach < 0) {
            lo[std::size_t(i)] = hi[std::size_t(i)] = 0;
            continue;
        }
        const double left = rx - reach, right = w - rx + reach; // continuous edges
        // Pixels whose centre x + 0.5 lies in [left, right].
        int a = int(std::ceil(left - 0.5 - 1e-9));
        int b = int(std::floor(right - 0.5 + 1e-9)) + 1;
        a = std::clamp(a, 0, w);
        b = std::clamp(b, a, w);
        lo[std::size_t(i)] = a;
        hi[std::size_t(i)] = b;
    }
    const Rect clip = clipRect();
    const int ox = x1 + origin_.x, oy = y1 + origin_.y;
    auto plot = [&](int sx0, int sx1, int row, Color c) {
        const int ty = oy + row;
        if (ty < clip.top || ty >= clip.bottom) return;
        span(*target_, ty, std::max(ox + sx0, clip.left), std::min(ox + sx1, clip.right), c);
    };
    for (int i = 0; i < h; ++i) {
        const int a = lo[std::size_t(i)], b = hi[std::size_t(i)];
        if (a >= b) continue;
        // Outline: the ends of the span, and what lies outside the rows above or below.
        const int upA = i > 0 ? lo[std::size_t(i - 1)] : 0, upB = i > 0 ? hi[std::size_t(i - 1)] : 0;
        const int dnA = i + 1 < h ? lo[std::size_t(i + 1)] : 0, dnB = i + 1 < h ? hi[std::size_t(i + 1)] : 0;
        // The inside: not at the span's ends and covered by the rows above and below.
        int inA = std::max({a + 1, upA, dnA});
        int inB = std::min({b - 1, upB, dnB});
        if (i == 0 || i == h - 1 || inB <= inA) {
            plot(a, b, i, penColor);
            continue;
        }
        plot(a, inA, i, penColor);
        if (brushStyle == BrushStyle::Solid) plot(inA, inB, i, brushColor);
        plot(inB, b, i, penColor);
    }
    target_->touch();
}

void Canvas::drawBitmap(const Rect& destIn, const Bitmap& src, const Rect& srcRect, bool keyed)
{
    if (src.empty() || destIn.empty() || srcRect.empty()) return;
    const Rect dest = destIn.offset(origin_.x, origin_.y);
    const Rect d = dest.intersect(clipRect());
    if (d.empty()) return;
    const int dw = dest.width(), dh = dest.height();
    const int sw = srcRect.width(), sh = srcRect.height();
    const Color key = src.transparentColor();
    const std::uint8_t kb = blueOf(key), kg = greenOf(key), kr = redOf(key);
    const std::uint32_t key32 = std::uint32_t(kb) | (std::uint32_t(kg) << 8) | (std::uint32_t(kr) << 16);
    const bool sameSize = dw == sw && dh == sh;
    // Source columns for each destination column (nearest pixel when stretched).
    std::vector<int> cols;
    if (!sameSize) {
        cols.resize(std::size_t(d.width()));
        for (int x = d.left; x < d.right; ++x)
            cols[std::size_t(x - d.left)] = srcRect.left + int((std::int64_t(x - dest.left) * sw) / dw);
    }
    Bitmap& t = *target_;
    for (int y = d.top; y < d.bottom; ++y) {
        const int sy =
            sameSize ? srcRect.top + (y - dest.top) : srcRect.top + int((std::int64_t(y - dest.top) * sh) / dh);
        if (sy < 0 || sy >= src.height()) continue;
        const std::uint8_t* srow = src.scanLine(sy);
        std::uint8_t* drow = const_cast<std::uint8_t*>(static_cast<const Bitmap&>(t).scanLine(y));
        if (sameSize) {
            int sx0 = srcRect.left + (d.left - dest.left);
            int x0 = d.left, x1 = d.right;
            if (sx0 < 0) {
                x0 -= sx0;
                sx0 = 0;
            }
            if (sx0 + (x1 - x0) > src.width()) x1 = x0 + (src.width() - sx0);
            if (x1 <= x0) continue;
            const std::uint8_t* s = srow + sx0 * 3;
            std::uint8_t* o = drow + x0 * 3;
            const int n = x1 - x0;
            if (!keyed)
                std::memcpy(o, s, std::size_t(n) * 3);
            else
                keyedRow(o, s, n, key32);
        } else {
            for (int x = d.left; x < d.right; ++x) {
                const int sx = cols[std::size_t(x - d.left)];
                if (sx < 0 || sx >= src.width()) continue;
                const std::uint8_t* s = srow + sx * 3;
                if (keyed && s[0] == kb && s[1] == kg && s[2] == kr) continue;
                std::memcpy(drow + x * 3, s, 3);
            }
        }
    }
    t.touch();
}

void Canvas::copyRect(const Rect& dest, const Bitmap& src, const Rect& srcRect)
{
    drawBitmap(dest, src, srcRect, false);
}

void Canvas::draw(int x, int y, const Bitmap& src)
{
    drawBitmap(Rect::ofSize(x, y, src.width(), src.height()), src, Rect{0, 0, src.width(), src.height()},
               src.transparent());
}

void Canvas::stretchDraw(const Rect& dest, const Bitmap& src)
{
    drawBitmap(dest, src, Rect{0, 0, src.width(), src.height()}, src.transparent());
}

void Canvas::textOut(int x, int y, std::string_view utf8)
{
    const Size ext = textExtent(font, utf8);
    if (brushStyle == BrushStyle::Solid) fillRect(Rect::ofSize(x, y, ext.width, ext.height));
    text::draw(*target_, clipRect(), x + origin_.x, y + origin_.y, font, utf8);
    target_->touch();
    pen_ = {x + ext.width, y};
}

int Canvas::textWidth(std::string_view utf8) const { return textExtent(font, utf8).width; }
int Canvas::textHeight(std::string_view utf8) const { return textExtent(font, utf8).height; }

} // namespace platform
