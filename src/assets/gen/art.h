// Shared pieces of the asset generator: pixel pictures, colour values, cairo surfaces,
// the embedded lettering font, and the flattening of drawn art onto a key colour.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// A colour value written the program's way, $00BBGGRR (red in the lowest byte).
constexpr Rgb colorValue(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
            static_cast<std::uint8_t>((v >> 16) & 0xff)};
}

inline constexpr Rgb windowGreen = colorValue(0x00336600);
inline constexpr Rgb white = colorValue(0x00FFFFFF);

// An opaque picture, rows top to bottom.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Picture() = default;
    Picture(int width, int height, Rgb fill = {})
        : w(width), h(height), px(std::size_t(width) * std::size_t(height), fill)
    {}
    Rgb& at(int x, int y) { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    Rgb at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    Rgb bottomLeft() const { return at(0, h - 1); }
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A picture with straight (not premultiplied) alpha, for pointer shapes and the icon.
struct AlphaPicture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

// A cairo ARGB surface with its context; the starting point of every drawing.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return s_; }
    int width() const { return w_; }
    int height() const { return h_; }
    AlphaPicture alpha() const; // straight alpha
    Picture opaque() const;     // alpha ignored (for surfaces painted fully)

private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

// Turns drawn art into a key-coloured picture. Pixels with little coverage become the key;
// the rest are laid over `backdrop` (the colour the picture will really stand on), so soft
// edges blend into what is seen around them rather than into the key. `hard` keeps straight
// colours with a half-coverage cut instead (for art on a backdrop of varying colour).
// No drawn pixel ever comes out equal to the key.
Picture flatten(const AlphaPicture& art, Rgb key, Rgb backdrop, bool hard = false, int minAlpha = 24);

// Any pixel equal to `key` but meant to show is nudged one step off it.
Rgb offKey(Rgb c, Rgb key);

// Lettering font (Liberation Sans), loaded once from the system's font folder.
void useFont(cairo_t* cr, bool bold, double size);
// Draws text centred on (cx, cy) as a path (the caller fills or strokes it).
void textPath(cairo_t* cr, const std::string& text, double cx, double cy);

// Helpers for sources.
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t); // t = 0 gives a, 1 gives b
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// The colour a tint by `tint` makes of `c` (the window's grey-tint rule), used to know what
// the tinted message windows look like behind their pictures.
Rgb tinted(Rgb c, Rgb tint);

// A small deterministic generator for grain, sparks and noise.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : s_(seed) {}
    std::uint32_t next()
    {
        s_ = s_ * 1664525u + 1013904223u;
        return s_;
    }
    double uniform() { return double(next() >> 8) / double(1u << 24); } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t s_;
};

// Smooth value noise on a lattice, in [0, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    double at(double x, double y) const;

private:
    std::vector<double> v_;
};

} // namespace gen
