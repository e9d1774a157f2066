// See-through pixels and opaque areas of colour-keyed pictures.
#include "platform/keyed_picture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

// Clamping to the last image column keeps a screen column that maps past the picture inside its
// row: with a width of 10, window column 10 becomes 9, byte offset 27. `to` must not be below
// `from`.
std::vector<int> windowColumns(const Zoom& zoom, int imageWidth, int from, int to)
{
    std::vector<int> column(std::size_t(to - from));
    for (int x = from; x < to; ++x) column[std::size_t(x - from)] = 3 * std::min(imageWidth - 1, zoom.toWindow(x));
    return column;
}

void seeThrough(const Bitmap& image, const Zoom& zoom, Color key, const Rect& r, std::uint8_t* pixels, int pitch)
{
    const KeyColour k(key);
    const std::vector<int> column = windowColumns(zoom, image.width(), r.left, r.right);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* row = image.scanLine(std::min(image.height() - 1, zoom.toWindow(y)));
        // `pixels` is the start of screen row 0, not the corner of `r`, and `pitch` counts bytes;
        // `r` is not clipped here, so it must lie within the buffer.
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * pitch) + r.left;
        for (int c : column) {
            *out = k.at(row + c) ? 0 : *out | 0xFF000000u;
            ++out;
        }
    }
}

std::vector<Rect> opaqueAreas(const Bitmap& image, const Zoom& zoom, Color key)
{
    const KeyColour k(key);
    std::vector<Rect> out;
    std::vector<std::pair<int, int>> runs, previous;
    std::size_t previousFirst = 0;
    for (int y = 0; y < image.height(); ++y) {
        runs.clear();
        const std::uint8_t* p = image.scanLine(y);
        for (int x = 0; x < image.width();) {
            while (x < image.width() && k.at(p + 3 * x)) ++x;
            const int start = x;
            while (x < image.width() && !k.at(p + 3 * x)) ++x;
            // Key pixels at the end of a row leave `start` at the width, which must not become an
            // empty run.
            if (x > start) runs.emplace_back(start, x);
        }
        // Equal rows stretch the rectangles from `previousFirst` on: rows 0 and 1 both with run
        // (2, 5) give one rectangle ending at toScreen(2). Repeated rows without runs stretch
        // nothing.
        if (y > 0 && runs == previous) {
            for (std::size_t i = previousFirst; i < out.size(); ++i) out[i].bottom = zoom.toScreen(y + 1);
            continue;
        }
        previousFirst = out.size();
        for (const auto& [a, b] : runs)
            out.push_back(Rect{zoom.toScreen(a), zoom.toScreen(y), zoom.toScreen(b), zoom.toScreen(y + 1)});
        previous = runs;
    }
    return out;
}

} // namespace platform
