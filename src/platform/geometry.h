// Points, sizes and rectangles in device pixels. A rectangle excludes its right and bottom edge.
#pragma once

#include <algorithm>

namespace platform {

// Plain pixel value types whose rectangles are half-open: ofSize(10, 0, 5, 5) gives right 15, and
// contains accepts x 14 but not 15.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;  // excluded
    int bottom = 0; // excluded

    static Rect ofSize(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Disjoint inputs give an inverted rectangle, not a zeroed one: lefts 0 and 20 with rights 10
    // and 30 give left 20, right 10. Test empty() before using its width.
    Rect intersect(const Rect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect unite(const Rect& o) const
    {
        // An empty operand adds nothing, so a default Rect can start an accumulation without
        // pulling the result towards (0, 0).
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
