// A zoom factor for all windows: the windows' own pixels (what the forms draw and the game
// measures) against the screen's. Integer factors repeat every pixel exactly; others are
// interpolated. Input is mapped back to the window's pixel that is shown under it.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace platform {

class Zoom {
public:
    explicit Zoom(int percent = 100) : percent_(percent < 1 ? 100 : percent) {}
    int percent() const { return percent_; }
    bool identity() const { return percent_ == 100; }
    bool integral() const { return percent_ % 100 == 0; }

    // A window coordinate or length on the screen, rounded to the nearest pixel.
    int toScreen(int v) const;
    // The window pixel shown at screen pixel s (the one whose area holds its centre).
    int toWindow(int s) const;
    // The largest window length that fits s screen pixels.
    int fitting(int s) const;
    // The screen pixels that show (something of) window area r, for a picture of window size
    // `size`: at an interpolated factor the neighbours of r's pixels count too.
    Rect screenArea(const Rect& r, Size size) const;

private:
    int percent_;
};

// Where a 32-bit pixel's channels go (bit shifts) and the bits set in every pixel.
struct PixelLayout {
    unsigned red = 16, green = 8, blue = 0;
    std::uint32_t fixed = 0;
};

// Draws the screen pixels `screen` (a part of the zoomed picture of `image`) into 32-bit
// pixels where `pixels` is screen pixel `origin` and a row is `pitch` bytes long.
void drawZoomed(const Bitmap& image, const Zoom& zoom, const Rect& screen, std::uint8_t* pixels, int pitch,
                const PixelLayout& layout, Point origin = {});

} // namespace platform
