// The program icon: three glossy balls on a rounded green tile, drawn anew at each size.
#include "catalogue.h"

#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gen {
namespace {

// The tile at `size` pixels, on any cairo surface (a picture, or the scalable icon's SVG).
void drawTile(cairo_t* cr, int size)
{
    const double s = size / 256.0;
    cairo_scale(cr, s, s);
    const double inset = size <= 16 ? 0 : 8;
    roundedRect(cr, inset, inset, 256 - 2 * inset, 256 - 2 * inset, 48);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.55, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.0, 0.26, 0.12);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.0, 0.15, 0.06);
    cairo_set_line_width(cr, size <= 16 ? 16 : 6);
    cairo_stroke(cr);
    const bool symbols = size >= 48;
    drawBall(cr, 0, 128, 84, 58, symbols);  // red on top
    drawBall(cr, 1, 72, 176, 58, symbols);  // blue
    drawBall(cr, 5, 184, 176, 58, symbols); // yellow
}

AlphaPicture tile(int size)
{
    Canvas c(size, size);
    drawTile(c.cr(), size);
    return c.alpha();
}

// The scalable icon: the 256-pixel drawing as SVG, so that it renders as that picture does.
void writeScalableIcon(const std::string& path)
{
    cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_svg_surface_restrict_to_version(svg, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(svg);
    drawTile(cr, 256);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    const cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kalotta_assetgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        std::exit(1);
    }
}

// The window's icons as X11's _NET_WM_ICON holds them: per picture its width, its height and its
// pixels row by row as 0xAARRGGBB (not premultiplied), each a little-endian 32-bit number.
void appendWindowIcon(Bytes& out, const AlphaPicture& p)
{
    auto put = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(std::uint32_t(p.w));
    put(std::uint32_t(p.h));
    for (const Rgba& c : p.px) put(std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
}

} // namespace

void makeIcon(Collection& out, const std::string& iconDir)
{
    std::vector<IconImage> images; // the program file's icon: 256, 48, 32, 16
    Bytes windowIcon;
    for (int size : {256, 128, 64, 48, 32, 16}) {
        const AlphaPicture p = tile(size);
        if (size != 128 && size != 64) images.push_back({p, size == 256});
        appendWindowIcon(windowIcon, p);
        // The same pictures for the desktop's icon theme.
        const std::string dir = iconDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        writeFile(dir + "/kalotta.png", png(p));
    }
    {
        const std::string dir = iconDir + "/scalable/apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        writeScalableIcon(dir + "/kalotta.svg");
    }
    out.add("icon", "KALOTTA", "ico", icon(images));
    out.add("document", "WINDOWICON", "argb", windowIcon);
    Picture shown(256 + 48 + 32 + 16 + 30, 256, {60, 60, 60});
    int x = 0;
    for (const IconImage& i : images) {
        for (int y = 0; y < i.picture.h; ++y)
            for (int k = 0; k < i.picture.w; ++k) {
                const Rgba c = i.picture.at(k, y);
                const double a = c.a / 255.0;
                auto over = [a](std::uint8_t f) {
                    return static_cast<std::uint8_t>(std::lround(f * a + 60 * (1 - a)));
                };
                shown.at(x + k, y) = {over(c.r), over(c.g), over(c.b)};
            }
        x += i.picture.w + 10;
    }
    out.sheet({"KALOTTA (icon)", shown, std::nullopt, {}, -1, -1, {}});
}

} // namespace gen
