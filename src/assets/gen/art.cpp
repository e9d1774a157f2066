// Pixel pictures, cairo surfaces, the lettering font and key-colour flattening.
#include "art.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifndef KALOTTA_FONT_REGULAR
// Supplies the drawing base of the asset generator: cairo canvases that are read back as plain
// pixels, art flattened onto a key colour, lettering, colour arithmetic and noise. Art is drawn
// through a canvas's context, then taken out either with straight alpha, which flattening needs,
// or as opaque pixels. The two fonts are shared by the whole process and loaded at the first use;
// a build may define other paths for them.
#define KALOTTA_FONT_REGULAR "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
#endif
#ifndef KALOTTA_FONT_BOLD
#define KALOTTA_FONT_BOLD "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
#endif

namespace gen {

Canvas::Canvas(int w, int h)
    : w_(w), h_(h), s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(s_))
{
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

AlphaPicture Canvas::alpha() const
{
    // Pending drawing has to reach the surface's memory before its bytes are read directly.
    cairo_surface_flush(s_);
    AlphaPicture p{w_, h_, std::vector<Rgba>(std::size_t(w_) * std::size_t(h_))};
    const unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    for (int y = 0; y < h_; ++y) {
        // Rows are found by the stride in bytes, which may exceed w_ * 4. Reading whole 32-bit
        // values puts alpha in the top byte whatever the machine's byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x) {
            const std::uint32_t v = row[x];
            const unsigned a = v >> 24;
            Rgba& o = p.px[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
            o.a = static_cast<std::uint8_t>(a);
            // A fully clear pixel keeps its zero colour; this also keeps the division below from
            // dividing by zero.
            if (a == 0) continue;
            // Cairo stores colours multiplied by alpha, and this undoes it with rounding: c = 64
            // at a = 128 gives (16320 + 64) / 128 = 128.
            auto un = [a](unsigned c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a)); };
            o.r = un((v >> 16) & 0xff);
            o.g = un((v >> 8) & 0xff);
            o.b = un(v & 0xff);
        }
    }
    return p;
}

Picture Canvas::opaque() const
{
    cairo_surface_flush(s_);
    Picture p(w_, h_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    for (int y = 0; y < h_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x) {
            const std::uint32_t v = row[x];
            // The premultiplied bytes are taken as they are, which are the true colours only where
            // alpha is 255.
            p.at(x, y) = {static_cast<std::uint8_t>((v >> 16) & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
                          static_cast<std::uint8_t>(v & 0xff)};
        }
    }
    return p;
}

Rgb offKey(Rgb c, Rgb key)
{
    // For the window green (0, 102, 51) as key, the result is (0, 101, 51); a green of 0 goes up
    // to 1 instead of wrapping to 255.
    if (c != key) return c;
    // One step in green is the least visible change.
    c.g = static_cast<std::uint8_t>(c.g > 0 ? c.g - 1 : 1);
    return c;
}

Picture flatten(const AlphaPicture& art, Rgb key, Rgb backdrop, bool hard, int minAlpha)
{
    // Everything starts as the key, so a pixel skipped below stays transparent.
    Picture p(art.w, art.h, key);
    for (int y = 0; y < art.h; ++y) {
        for (int x = 0; x < art.w; ++x) {
            const Rgba s = art.at(x, y);
            if (hard ? s.a < 128 : s.a < minAlpha) continue;
            Rgb c{s.r, s.g, s.b};
            if (!hard) {
                const double t = s.a / 255.0;
                // Plain blending by coverage: 200 over 100 at alpha 51 is 200 * 0.2 + 100 * 0.8 =
                // 120.
                auto over = [t](std::uint8_t f, std::uint8_t b) {
                    return static_cast<std::uint8_t>(std::lround(f * t + b * (1 - t)));
                };
                c = {over(s.r, backdrop.r), over(s.g, backdrop.g), over(s.b, backdrop.b)};
            }
            // Checked after the blending, because a blend can land on the key by itself, above all
            // when the backdrop is the key colour.
            p.at(x, y) = offKey(c, key);
        }
    }
    return p;
}

namespace {

// Slot 0 is the regular face, slot 1 the bold one. The FreeType faces have to outlive the cairo
// faces made from them, so all of it is kept until the process ends.
struct Fonts {
    FT_Library lib = nullptr;
    cairo_font_face_t* face[2] = {nullptr, nullptr};
};

Fonts& fonts()
{
    // Runs once, on the first call. A failure ends the generator with status 1, so callers never
    // see a missing face.
    static Fonts f = [] {
        Fonts r;
        if (FT_Init_FreeType(&r.lib) != 0) {
            std::fprintf(stderr, "kalotta_assetgen: FreeType does not start\n");
            std::exit(1);
        }
        const char* files[2] = {KALOTTA_FONT_REGULAR, KALOTTA_FONT_BOLD};
        for (int i = 0; i < 2; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(r.lib, files[i], 0, &face) != 0) {
                std::fprintf(stderr, "kalotta_assetgen: cannot load font %s\n", files[i]);
                std::exit(1);
            }
            r.face[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
        return r;
    }();
    return f;
}

} // namespace

void useFont(cairo_t* cr, bool bold, double size)
{
    cairo_set_font_face(cr, fonts().face[bold ? 1 : 0]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, outlines and advances are not fitted to the pixel grid, so lettering keeps
    // its proportions at each size.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void textPath(cairo_t* cr, const std::string& text, double cx, double cy)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the inked box, not the advance width, so the font must be set before. With width 40,
    // x_bearing 2 and cx 100 the pen starts at 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void setRgb(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

Rgb mix(Rgb a, Rgb b, double t)
{
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // The clamp matters only for t outside 0 to 1: from 100 to 200, t = 0.25 gives 125, while
        // t = 2 gives 300 and is cut to 255.
        return static_cast<std::uint8_t>(std::clamp<long>(std::lround(x + (y - x) * t), 0, 255));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    const double pi = 3.14159265358979323846;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from cairo joining each arc to the next; r should not exceed half of w
    // or h.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

Rgb tinted(Rgb c, Rgb tint)
{
    // White gives u = 255, and a tint of (200, 100, 50) then yields (199, 99, 49), since the shift
    // rounds down.
    const unsigned u = (77u * c.r + 151u * c.g + 28u * c.b) >> 8;
    return {static_cast<std::uint8_t>((tint.r * u) >> 8), static_cast<std::uint8_t>((tint.g * u) >> 8),
            static_cast<std::uint8_t>((tint.b * u) >> 8)};
}

Noise::Noise(std::uint32_t seed) : v_(256)
{
    Lcg g(seed);
    // The table is filled in generator order, so one seed always gives the same noise.
    for (double& d : v_) d = g.uniform();
}

double Noise::at(double x, double y) const
{
    // Floor, not truncation, keeps cells even across zero: x = -0.5 lies in cell -1 with fraction
    // 0.5.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto lattice = [this](int i, int j) {
        // The unsigned casts let negative indices wrap in a defined way, and the mask keeps the
        // result inside the 256 values. Distant lattice points may share a value.
        const unsigned h = (static_cast<unsigned>(i) * 73856093u) ^ (static_cast<unsigned>(j) * 19349663u);
        return v_[(h ^ (h >> 9)) & 255u];
    };
    // The slope is zero at 0 and 1, so neighbouring cells meet without a crease; t = 0.25 becomes
    // 0.15625.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    // Blends along x on the upper and the lower edge, then between the two along y, so the result
    // stays within the four corner values.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

} // namespace gen
