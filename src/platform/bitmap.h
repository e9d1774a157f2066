// Pictures: 24-bit pixel rows (blue, green, red per pixel) with direct row access, a canvas
// that draws into them, and loading from the embedded BMP resources.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height, Color fill = clWhite);
    Bitmap(const Bitmap& other); // deep copy of the pixels and settings
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    ~Bitmap();

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Resizes; the overlapping area keeps its pixels, new area takes the canvas brush colour
    // (so "set the brush to white, then the size" gives a white picture).
    void setSize(int width, int height);
    void setWidth(int width) { setSize(width, height_); }
    void setHeight(int height) { setSize(width_, height); }

    // Row y: width()*3 bytes, blue, green, red for each pixel, top row first. The non-const
    // form counts as a change of the picture.
    std::uint8_t* scanLine(int y);
    const std::uint8_t* scanLine(int y) const;

    // Out-of-range reads give clBlack; out-of-range writes are ignored.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    void fill(Color c);

    // Drawn transparently, the key colour is see-through. The key is the bottom-left pixel
    // unless a fixed key colour was set (the rows of the board set white explicitly).
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    Color transparentColor() const;
    void setTransparentColor(Color key); // fixes the key
    void clearTransparentColor();        // back to the bottom-left pixel

    Canvas& canvas() { return *canvas_; }

    // Replaces the picture with a BMP file (24-bit, or 8-bit paletted, converted to 24-bit).
    // False, leaving the picture unchanged, when the data is not such a file.
    bool loadBmp(std::span<const std::uint8_t> data);
    // The size of the picture in a BMP file that loadBmp can read, from its header alone;
    // an empty size when it is no such file. `head` may be the file's first bytes alone
    // (at least 54) when `fileSize` says how long the whole file is.
    static Size bmpSize(std::span<const std::uint8_t> data);
    static Size bmpSize(std::span<const std::uint8_t> head, std::size_t fileSize);
    // The embedded bitmap resource of that name (letter case ignored); false if there is none.
    bool loadFromResource(std::string_view name);

    // Bumped by every change of pixels or size; the window layer compares it to know what
    // to recompose.
    std::uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool transparent_ = false;
    bool fixedKey_ = false;
    Color key_ = clWhite;
    std::uint64_t generation_ = 0;
    std::unique_ptr<Canvas> canvas_;
    friend class Canvas;
};

// Tints a picture in place in one pass over its rows: each pixel's grey value
// u = (77 r + 151 g + 28 b) >> 8, then every channel := (the tint's channel * u) >> 8.
// Vectorised where the processor allows; the result is the same on every machine.
void greyTint(Bitmap& bitmap, Color tint);

} // namespace platform
