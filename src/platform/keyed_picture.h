// A colour-keyed window picture on the screen: which screen pixels show the key colour (so
// are see-through), and where the window is opaque, at the windows' zoom.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/zoom.h"

namespace platform {

// The key colour of a shaped window, compared with a pixel of its picture (b, g, r bytes).
struct KeyColour {
    explicit KeyColour(Color key) : b(blueOf(key)), g(greenOf(key)), r(redOf(key)) {}
    bool at(const std::uint8_t* p) const { return p[0] == b && p[1] == g && p[2] == r; }
    std::uint8_t b, g, r;
};

// For the screen columns from..to-1: the byte offset in a picture row of the window pixel
// each one shows.
std::vector<int> windowColumns(const Zoom& zoom, int imageWidth, int from, int to);

// Screen pixels (32 bits, alpha in the top byte) of area r that show a key-colour pixel of
// the window become transparent (all zero), the others opaque: the same window pixel decides
// as for a click there.
void seeThrough(const Bitmap& image, const Zoom& zoom, Color key, const Rect& r, std::uint8_t* pixels, int pitch);

// The areas of the window that are not of the key colour, on the screen: runs of each row,
// rows with the same runs joined.
std::vector<Rect> opaqueAreas(const Bitmap& image, const Zoom& zoom, Color key);

} // namespace platform
